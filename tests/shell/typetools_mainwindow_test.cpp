// The cable type tools in the program: from the main window's actions a type is added to the
// library in the type editor, the type viewer lists and exports it, and "Typen updaten" brings a
// selected circuit of a location in line with the library, undone again afterwards.

#include "../dialogs/dialogtest.h"
#include "../settings/settings_testutil.h"
#include "cabletypes.h"
#include "dialogs/fkabeltypeeditor.h"
#include "dialogs/ftypeviewer.h"
#include "dialogs/fupdate.h"
#include "dialogs/vedits.h"
#include "editing/locationcontroller.h"
#include "locationwindow/fnetwerk.h"
#include "modal.h"
#include "model/desktop.h"
#include "model/opties.h"
#include "ribbon/ribboncommands.h"
#include "safetynet.h"
#include "screenshot.h"
#include "shell/fopties.h"
#include "shell/fzelmar.h"
#include "shell/netwerkformwindow.h"
#include "shell_fakes.h"
#include "testfiles.h"
#include "typelib/typeutil.h"
#include "views/fmemo.h"
#include "workbook/xlsxpackage.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QImage>
#include <QInputDialog>
#include <QLineEdit>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace kelvo {
namespace {

using namespace testutil;

// Runs the step once the next modal window is up; the step leaves it closed.
template <typename Window> void WhenShown(const std::function<void(Window &)> &step)
{
    QTimer::singleShot(0, [step] {
        auto *window = qobject_cast<Window *>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window, testutil::SafetyNetMs));
        step(*window);
        if (window->isVisible())
            window->reject();
    });
}

// Chooses the entry of the list as the user does.
void Choose(QWidget &window, const char *name, int index)
{
    auto *combo = window.findChild<QComboBox *>(QString::fromLatin1(name));
    ASSERT_NE(combo, nullptr) << name;
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

template <typename T> T *Find(QWidget &parent, const char *name)
{
    T *child = parent.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

class TypeToolsInTheProgram : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        IgnoreNoTypes = true;
        GlobalOptions->Taal = 0;
        GlobalOptions->Dir_Temp = Folder("export");
        RegisterRibbonCommands();
        window = std::make_unique<TZelmarForm>(folders, folders.ProgramMap + "kelvo",
                                               std::vector<std::string>{}, secrets, &messages);
        memo = std::make_unique<TMemoForm>();
        window->SetMemoForm(memo.get());
        window->SetDocumentOpener([this](const std::string &target) { opened.push_back(target); });
        ASSERT_TRUE(window->Create());
        // The library the program read at its start (none here) gives way to two types.
        ClearTypeLists();
        for (TKabeltype t : {testcables::Xlpe20kV240Al(), testcables::Xlpe10kV240Al()})
            KabeltypeLibrary.push_back(std::make_unique<TKabeltype>(t));
        KabeltypeLibrary[0]->t_1 = 5.6; // circuit A of the fixture has 5.5
        window->resize(1200, 800);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), testutil::SafetyNetMs));
    }
    void TearDown() override
    {
        window.reset();
        ClearTypeLists();
        SettingsTest::TearDown();
    }

    ScriptedMessages messages;
    FakeSecretStore secrets;
    std::vector<std::string> opened;
    std::unique_ptr<TZelmarForm> window;
    std::unique_ptr<TMemoForm> memo;
};

TEST_F(TypeToolsInTheProgram, AddViewExportAndUpdate)
{
    TZelmarForm &w = *window;
    ASSERT_TRUE(w.Action("KabeltypeEditorAction")->isEnabled());
    ASSERT_TRUE(w.Action("TypeViewerAction")->isEnabled());

    // The editor: a new type, named, with an outer diameter; Yes.
    bool editorShown = false;
    WhenShown<TKabeltypeEditorForm>([&](TKabeltypeEditorForm &editor) {
        editorShown = true;
        EXPECT_EQ(Find<QComboBox>(editor, "NaamComboBox")->count(), 2); // no location open
        QTest::mouseClick(Find<QToolButton>(editor, "ToevoegenSpeedButton"), Qt::LeftButton);
        QTimer::singleShot(0, [] {
            auto *input = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(input, nullptr);
            EXPECT_EQ(input->windowTitle(), QStringLiteral("Kabeltypenaam wijzigen"));
            input->setTextValue(QStringLiteral("Proefkabel 1x95Cu"));
            input->accept();
        });
        QTest::mouseClick(Find<QToolButton>(editor, "NaamWijzigenSpeedButton"), Qt::LeftButton);
        Choose(editor, "N_condComboBox", 0);
        TypeInto(Find<TDoubleEdit>(editor, "D_extEdit"), QStringLiteral("30"));
        SaveScreenshot(editor, QStringLiteral("programma_kabeltypeeditor"));
        messages.Answers = {mr::Yes};
        QTest::mouseClick(Find<QPushButton>(editor, "SluitenButton"), Qt::LeftButton);
    });
    w.Action("KabeltypeEditorAction")->trigger();
    ASSERT_TRUE(editorShown);
    ASSERT_EQ(KabeltypeLibrary.size(), 3u);
    EXPECT_EQ(KabeltypeLibrary[2]->Naam, "Proefkabel 1x95Cu");
    EXPECT_EQ(KabeltypeLibrary[2]->n_cond, 1);
    EXPECT_EQ(KabeltypeLibrary[2]->D_ext, 30.0);
    ASSERT_EQ(messages.Boxes.size(), 2u);
    EXPECT_EQ(messages.Boxes[0].Text, "1 Kabeltype is gewijzigd.\n\nWilt u de wijzigingen "
                                      "overnemen in de geheugenkabeltypenlijst?");
    EXPECT_EQ(messages.Boxes[1].Type, MsgDlgType::Information);

    // The fixture location in a window of its own.
    ASSERT_TRUE(w.Controller().OpenInNewWindow(KELVO_TEST_DATA_DIR "/dialogs/typen_updaten.kln"));
    ASSERT_EQ(w.ChildWindows().size(), 1u);
    LocationWindow *location = w.ChildWindows()[0];

    // The viewer lists the new type and exports the library.
    bool viewerShown = false;
    WhenShown<TTypeViewForm>([&](TTypeViewForm &viewer) {
        viewerShown = true;
        auto *types = Find<QComboBox>(viewer, "TypesComboBox");
        EXPECT_EQ(types->count(), 2);
        EXPECT_EQ(types->itemText(1), QStringLiteral("typen_updaten.kln"));
        auto *table = Find<QTableView>(viewer, "KabeltypeListView");
        ASSERT_EQ(table->model()->rowCount(), 3);
        EXPECT_EQ(table->model()->index(2, 0).data().toString(),
                  QStringLiteral("Proefkabel 1x95Cu"));
        SaveScreenshot(viewer, QStringLiteral("programma_typeviewer"));
        Find<QPushButton>(viewer, "ExportButton")->click();
        Find<QPushButton>(viewer, "CloseButton")->click();
    });
    w.Action("TypeViewerAction")->trigger();
    ASSERT_TRUE(viewerShown);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(std::filesystem::path(opened[0]).parent_path().string() + "/",
              GlobalOptions->Dir_Temp);
    {
        auto book = XlsxPackage::Open(opened[0]);
        EXPECT_EQ(book->SheetName(1), "Cable");
        EXPECT_EQ(book->Cell(1, 4, 1).Text, "Proefkabel 1x95Cu");
        EXPECT_EQ(book->Cell(1, 4, 46).Number, 30.0);
    }

    // Circuit A selected; "Typen updaten" with the box ticked; "Update".
    TNetwerk *netwerk = location->Netwerk();
    auto *circuitA = static_cast<TCircuit *>(netwerk->TakLijst.at(0).get());
    ASSERT_EQ(circuitA->Kabeltype->t_1, 5.5);
    circuitA->Selected = true;
    auto *adapter = dynamic_cast<NetwerkformWindow *>(location);
    ASSERT_NE(adapter, nullptr);
    adapter->Form()->Controller().AbleNetworkActionsAndStatusBar(false);
    QApplication::processEvents();
    ASSERT_TRUE(w.Action("EditTypeUpdatenAction")->isEnabled());
    EXPECT_TRUE(w.Action("EditSpeciaalActn")->isEnabled()); // the ribbon's menu that holds it
    bool updateShown = false;
    WhenShown<TTypeUpdateForm>([&](TTypeUpdateForm &update) {
        updateShown = true;
        SaveScreenshot(update, QStringLiteral("programma_typen_updaten"));
        Find<QCheckBox>(update, "UpdateKabeltypeCheckBox")->click();
        Find<QPushButton>(update, "OkButton")->click();
    });
    w.Action("EditTypeUpdatenAction")->trigger();
    ASSERT_TRUE(updateShown);
    EXPECT_EQ(circuitA->Kabeltype->t_1, 5.6);
    EXPECT_TRUE(circuitA->Selected);
    QApplication::processEvents();
    ASSERT_TRUE(w.Action("UndoAction0")->isEnabled());
    w.Action("UndoAction0")->trigger();
    EXPECT_EQ(circuitA->Kabeltype->t_1, 5.5);
}

// A type workbook at a web address chosen in the options (F11, typed, OK) and read again on
// "Yes": while the slow download lasts its progress window shows under the normal cursor, not
// the busy one the reading holds, and its "Annuleren" (clicked) ends it; once the reading is
// over no cursor of its own is left.
TEST_F(TypeToolsInTheProgram, TheDownloadAfterAnOptionsChangeShowsUnderTheNormalCursor)
{
    TZelmarForm &w = *window;
    ::setenv("XDG_CACHE_HOME", Folder("xdgcache").c_str(), 1);
    GlobalOptions->OptieFileNaam = Folder("user") + "opties.ini";
    testutil::LocalWebServer server;
    server.Set("/Kabels.xlsx", {200, std::string(100000, 'k'), "", 500});
    const QString url = QString::fromStdString(server.Url("/Kabels.xlsx"));

    bool optionsShown = false;
    WhenShown<TOptiesForm>([&](TOptiesForm &options) {
        optionsShown = true;
        auto *edit = Find<QLineEdit>(options, "TypeFile1Edit");
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, url);
        // The field, left, says that no local file has that name; the library is read again.
        messages.Answers = {mr::OK, mr::Yes};
        auto *buttons = Find<QDialogButtonBox>(options, "ButtonBox");
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    bool progressShown = false;
    std::optional<Qt::CursorShape> cursor;
    testutil::WhenModal<QProgressDialog>([&](QProgressDialog &progress) {
        progressShown = true;
        if (const QCursor *over = QGuiApplication::overrideCursor())
            cursor = over->shape();
        // The main window with the progress window over it, where it stands.
        QImage shot = w.grab().toImage();
        {
            QPainter painter(&shot);
            painter.drawPixmap(progress.mapToGlobal(QPoint(0, 0)) - w.mapToGlobal(QPoint(0, 0)),
                               progress.grab());
        }
        SaveScreenshot(shot, QStringLiteral("programma_typedownload_na_opties"));
        auto *cancel = progress.findChild<QPushButton *>();
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->text(), QStringLiteral("Annuleren"));
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    QTest::keyClick(&w, Qt::Key_F11);
    ::unsetenv("XDG_CACHE_HOME");

    ASSERT_TRUE(optionsShown);
    EXPECT_EQ(GlobalOptions->TypeFile1, url.toStdString());
    ASSERT_TRUE(progressShown);
    EXPECT_TRUE(!cursor || *cursor == Qt::ArrowCursor)
        << "the progress window showed under cursor " << static_cast<int>(*cursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    std::vector<std::string> texts;
    for (const ScriptedMessages::Box &box : messages.Boxes)
        texts.push_back(box.Text);
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Bestand " + url.toStdString() + " bestaat niet.",
                         "Objecttypenbestand(en) opnieuw inlezen?",
                         "Het downloaden van een typebestand is geannuleerd; de typen zijn niet "
                         "opnieuw ingelezen."}));
    EXPECT_EQ(KabeltypeLibrary.size(), 2u) << "the library read before stays";
}

} // namespace
} // namespace kelvo
