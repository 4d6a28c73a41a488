#pragma once

// What the dialog tests share: scripted ports in place of message boxes, file and colour
// choosers and the desktop's opener; fixture locations; the text a location file would hold;
// showing a dialog offscreen and saving a screenshot of each of its pages.

#include "base/vertaal.h"
#include "bitmaps.h"
#include "dialogs/dialogports.h"
#include "locationfile/loadnetwerk.h"
#include "locationfile/savek24.h"
#include "model/data.h"
#include "model/nieuw.h"
#include "safetynet.h"
#include "screenshot.h"
#include "shell/vertaalhook.h"

#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPalette>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTranslator>

// Readable texts in test failures.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace kelvo::testutil {

struct ShownMessage {
    MsgDlgType type = MsgDlgType::Error;
    QString text;
    unsigned buttons = 0;
    int helpContext = 0;
    // The background of the focused widget while the box showed.
    QColor focusBase;
    QWidget *focus = nullptr;
};

// Records every box; answers from the queue (mr:: values), else Cancel, No or OK as the box
// offers.
class ScriptedMessagePort : public UserMessagePort {
public:
    int MessageDlg(const std::string &text, MsgDlgType type, unsigned buttons,
                   int helpContext) override
    {
        ShownMessage shown;
        shown.type = type;
        shown.text = QString::fromStdString(text);
        shown.buttons = buttons;
        shown.helpContext = helpContext;
        shown.focus = QApplication::focusWidget();
        if (shown.focus != nullptr) {
            shown.focusBase = shown.focus->palette().color(QPalette::Base);
        }
        messages.push_back(shown);
        if (onShow) {
            onShow(shown);
        }
        if (!answers.empty()) {
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        }
        const std::pair<unsigned, int> defaults[] = {
            {mb::Cancel, mr::Cancel}, {mb::No, mr::No}, {mb::OK, mr::OK}};
        for (const auto &[flag, result] : defaults) {
            if ((buttons & flag) != 0) {
                return result;
            }
        }
        return mr::None;
    }

    QStringList Texts() const
    {
        QStringList texts;
        for (const ShownMessage &m : messages) {
            texts << m.text;
        }
        return texts;
    }

    std::vector<ShownMessage> messages;
    std::deque<int> answers;
    std::function<void(const ShownMessage &)> onShow;
};

struct FileRequest {
    QString title;
    QString folder;
    QString fileName;
    QString filter;
};

class FakeDesktopPort : public DesktopPort {
public:
    bool Open(const QString &target) override
    {
        opened << target;
        return openResult;
    }
    QString ChooseOpenFile(QWidget *, const QString &title, const QString &folder,
                           const QString &fileName, const QString &filter) override
    {
        fileRequests.push_back({title, folder, fileName, filter});
        return chosenFile;
    }
    bool ChooseColour(QWidget *, QColor &colour, CustomColours &custom) override
    {
        ++colourRequests;
        startColour = colour;
        startCustom = custom;
        if (editCustom) {
            editCustom(custom);
        }
        if (chosenColour.isValid()) {
            colour = chosenColour;
            return true;
        }
        return false;
    }

    QStringList opened;
    bool openResult = true;
    QString ChooseFolder(QWidget *, const QString &title, const QString &folder) override
    {
        folderRequests.push_back({title, folder, QString(), QString()});
        return chosenFolder;
    }

    std::vector<FileRequest> fileRequests;
    QString chosenFile;
    std::vector<FileRequest> folderRequests;
    QString chosenFolder;
    int colourRequests = 0;
    QColor startColour;
    CustomColours startCustom;
    QColor chosenColour; // invalid: the user cancels
    std::function<void(CustomColours &)> editCustom;
};

inline std::string FixturePath(const std::string &name)
{
    return std::string(KELVO_TEST_DATA_DIR) + "/dialogs/" + name;
}

// The fixture location read from tests/data/dialogs (or any path).
inline std::unique_ptr<TNetwerk> LoadLocation(const std::string &path)
{
    auto netwerk = NieuwNetwerk();
    TStringList messages;
    const std::int32_t result = LoadNetwerk(*netwerk, path, messages);
    EXPECT_EQ(result, lnGelezen) << path;
    for (const std::string &m : messages) {
        ADD_FAILURE() << m;
    }
    return netwerk;
}

inline std::unique_ptr<TNetwerk> LoadFixture(const std::string &name)
{
    return LoadLocation(FixturePath(name));
}

// The text the location file would hold now.
inline std::string FileText(const TNetwerk &netwerk)
{
    std::string text;
    WriteNetwerkK24(netwerk, text);
    return text;
}

// Shows the dialog as the user would see it and makes it the active window.
inline void ShowActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window, testutil::SafetyNetMs));
}

// The child of that object name and type; a missing one fails the test.
template <typename T> T *Child(const QObject *parent, const char *name)
{
    T *child = parent->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

inline QPushButton *OkButton(QWidget &dialog)
{
    return dialog.findChild<QDialogButtonBox *>(QStringLiteral("ButtonBox"))
        ->button(QDialogButtonBox::Ok);
}

inline QPushButton *CancelButton(QWidget &dialog)
{
    return dialog.findChild<QDialogButtonBox *>(QStringLiteral("ButtonBox"))
        ->button(QDialogButtonBox::Cancel);
}

inline void ClickOk(QWidget &dialog)
{
    QTest::mouseClick(OkButton(dialog), Qt::LeftButton);
}

inline void ClickCancel(QWidget &dialog)
{
    QTest::mouseClick(CancelButton(dialog), Qt::LeftButton);
}

// A screenshot of every visible page of the dialog's tab widget "PageControl", named
// base + "_" + the page's object name; the current page is restored.
inline void SaveAllPages(QWidget &dialog, const QString &base)
{
    auto *pages = dialog.findChild<QTabWidget *>(QStringLiteral("PageControl"));
    if (pages == nullptr) {
        SaveScreenshot(dialog, base);
        return;
    }
    const int current = pages->currentIndex();
    for (int i = 0; i < pages->count(); ++i) {
        if (!pages->isTabVisible(i)) {
            continue;
        }
        pages->setCurrentIndex(i);
        QApplication::processEvents();
        EXPECT_TRUE(
            SaveScreenshot(dialog, base + QLatin1Char('_') + pages->widget(i)->objectName()));
    }
    pages->setCurrentIndex(current);
}

// Types the text into the widget as a user would (the field is then modified).
inline void TypeInto(QWidget *widget, const QString &text)
{
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(widget, Qt::Key_Delete);
    QTest::keyClicks(widget, text);
}

// The program's English texts, of the widgets and of the core, while the object lives.
class InEnglish {
public:
    InEnglish()
    {
        InstallVertaalHook();
        EXPECT_TRUE(m_english.load(QStringLiteral(":/i18n/kelvo_en.qm")));
        QCoreApplication::installTranslator(&m_english);
    }
    ~InEnglish()
    {
        QCoreApplication::removeTranslator(&m_english);
        SetVertaler({});
    }
    InEnglish(const InEnglish &) = delete;
    InEnglish &operator=(const InEnglish &) = delete;

private:
    QTranslator m_english;
};

} // namespace kelvo::testutil
