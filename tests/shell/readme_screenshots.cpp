// The pictures of the README: the program as a user sees it on the samples, in English. Built
// with the tests but not one of them; scripts/readme_screenshots.sh runs it and keeps the
// pictures in docs/ (the folder given in KELVO_PICTURES, else the build's screenshots).

#include "../settings/settings_testutil.h"
#include "editing/locationcontroller.h"
#include "locationwindow/fnetwerk.h"
#include "modal.h"
#include "model/opties.h"
#include "ribbon/ribbonbar.h"
#include "ribbon/ribboncommands.h"
#include "shell/fzelmar.h"
#include "shell/netwerkformwindow.h"
#include "shell/vertaalhook.h"
#include "typelib/typeutil.h"
#include "views/fmemo.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QTabBar>
#include <QTest>

namespace kelvo {
namespace {

using namespace testutil;

// Pictures of 880 pixels wide keep the repository small and read well on a page.
constexpr int PictureWidth = 880;

QString PictureFolder()
{
    const char *folder = std::getenv("KELVO_PICTURES");
    return QString::fromLocal8Bit(folder != nullptr ? folder : KELVO_SCREENSHOT_DIR);
}

void Keep(QWidget &widget, const QString &name)
{
    const QImage picture =
        widget.grab().toImage().scaledToWidth(PictureWidth, Qt::SmoothTransformation);
    EXPECT_TRUE(picture.save(PictureFolder() + QLatin1Char('/') + name + QStringLiteral(".png")))
        << name.toStdString();
}

class ReadmePictures : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        ClearTypeLists();
        IgnoreNoTypes = true;
        RegisterRibbonCommands();
        InstallVertaalHook();
        GlobalOptions->Taal = 1; // the README is in English
        std::filesystem::copy_file(KELVO_BUILD_DIR "/Kabels.xlsx",
                                   folders.ProgramMap + "Kabels.xlsx");
    }
    void TearDown() override
    {
        window.reset();
        GlobalOptions->Taal = 0;
        SettingsTest::TearDown();
    }

    void Trigger(const char *name)
    {
        QAction *action = window->Action(name);
        ASSERT_NE(action, nullptr) << name;
        ASSERT_TRUE(action->isEnabled()) << name;
        action->trigger();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (LocationWindow *child : window->ChildWindows())
                    if (child->IsCalculating())
                        return false;
                return true;
            },
            600000));
        QApplication::processEvents();
    }

    FakeSecretStore secrets;
    std::unique_ptr<TZelmarForm> window;
    std::unique_ptr<TMemoForm> memo;
};

TEST_F(ReadmePictures, TheProgramOnTheSamples)
{
    window = std::make_unique<TZelmarForm>(folders, folders.ProgramMap + "kelvo",
                                           std::vector<std::string>{}, secrets);
    memo = std::make_unique<TMemoForm>();
    window->SetMemoForm(memo.get());
    ASSERT_TRUE(window->Create());
    window->resize(1240, 780);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->Ribbon()->Loaded(); }));
    ASSERT_TRUE(window->Controller().OpenInNewWindow(KELVO_EXAMPLES_DIR
                                                     "/drie_circuits_onderlinge_opwarming.kln"));
    QTest::qWait(100);
    auto *location = dynamic_cast<NetwerkformWindow *>(window->ChildWindows().at(0));
    ASSERT_NE(location, nullptr);
    // Closer to the circuits, then nothing selected.
    LocationController &controller = location->Form()->Controller();
    const auto select = [&](const std::function<bool(const TTak &)> &which) {
        for (const auto &tak : controller.Netwerk->TakLijst)
            tak->Selected = which(*tak);
        controller.AbleNetworkActionsAndStatusBar(true);
    };
    select([](const TTak &) { return true; });
    Trigger("ZoomGeselecteerdAction");
    location->MZoomOut();
    location->MZoomOut();
    select([](const TTak &) { return false; });

    // The circuits calculated: their temperatures and currents on the drawing, the commands of
    // the calculation on the ribbon.
    window->Ribbon()->Tabs()->setCurrentIndex(2);
    Trigger("BerekenenTemperatuurAction");
    Keep(*window, QStringLiteral("location"));

    // The heat map with its legend.
    Trigger("BerekenenHeatmapAction");
    Keep(*window, QStringLiteral("heatmap"));

    // The daily cycle of the middle circuit, which the other two heat as much as it heats them.
    controller.Netwerk->Omgeving->GelijkbelasteCircuits = true;
    select([](const TTak &tak) { return tak.Naam == "Circuit A2"; });
    WhenModal<QDialog>([](QDialog &dialog) {
        QTest::qWait(200);
        Keep(dialog, QStringLiteral("dailycycle"));
        dialog.reject();
    });
    Trigger("BerekenenDagcyclusAction");
}

} // namespace
} // namespace kelvo
