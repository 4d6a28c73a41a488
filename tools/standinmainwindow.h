#pragma once

// A plain main window that carries location windows until the program's own main window does:
// a multiple-document area, the location commands as actions under their command names (menus
// by category, their state set by the active location window), status panels 0 to 4 and a view
// gallery, and the program's object dialogs. The zoom commands and the window arrangement work;
// every other command only shows its state. Used by the development tool kelvo-view and by the
// widget tests.

#include "editing/locationports.h"
#include "locationwindow/netwerkframe.h"
#include "locationwindow/printport.h"
#include "locationwindow/windowdialogs.h"

#include <functional>
#include <map>
#include <memory>

#include <QMainWindow>

class QComboBox;
class QLabel;
class QMdiArea;
class QMenu;

namespace kelvo {

class LocationController;
class TNetwerkform;
class QtMessagePort;
class TSelecteerForm;

class StandInMainWindow : public QMainWindow, public NetwerkFrame {
    Q_OBJECT
public:
    explicit StandInMainWindow(QWidget *parent = nullptr);
    ~StandInMainWindow() override;

    // NetwerkFrame
    QMdiArea *MdiArea() const override { return mdiArea_; }
    QAction *FrameAction(const QString &name) const override;
    void SetStatusText(int panel, const QString &text) override;
    void PopulateChildWindows() override;
    QStringList RibbonCommandNames() const override;
    QStringList ViewGalleryLabels() const override;
    void SetGalleryState(const QString &name, std::optional<bool> enabled,
                         std::optional<int> selectedItem) override;
    void ShowMessage(MessageKind kind, const QString &text) override;
    NetwerkformServices &Services() override { return services_; }

    // Where messages go; by default a message box.
    std::function<void(MessageKind, const QString &)> MessageSink;

    // The printer, preview, PDF and progress of the location windows.
    QtPrintPort &PrintServices() { return *printPort_; }

    // The location window of the active child; null when there is none.
    TNetwerkform *ActiveForm() const;
    QString StatusText(int panel) const;
    QComboBox *ViewGallery() const { return viewGallery_; }
    int PopulateCount() const { return populateCount_; }

    // Disables every location command and empties the status panels (no location window left).
    void DisableNetworkItems() override;
    // A caption "Locatie" and the smallest number no open window uses.
    QString NextCaption() const;

private:
    void AddActions();
    // The action runs the command on the active location window (nothing without one).
    void ForwardZoom(const char *name, void (*command)(TNetwerkform &));
    void Forward(const QString &name, std::function<void(LocationController &)> command);
    void ForwardCommands();
    // Arranges the location windows one below the other, or side by side.
    void Tile(bool oneBelowTheOther);

    QMdiArea *mdiArea_ = nullptr;
    std::map<QString, QAction *> actions_;
    QLabel *panels_[5] = {};
    QComboBox *viewGallery_ = nullptr;
    QMenu *windowMenu_ = nullptr;
    int populateCount_ = 0;

    std::unique_ptr<ObjectDialogFactory> dialogFactory_;
    std::unique_ptr<ObjectDialogs> dialogs_;
    TKlembord klembord_;
    std::unique_ptr<QtMessagePort> messagePort_;
    std::unique_ptr<QtLocationDialogs> windowDialogs_;
    std::unique_ptr<ProgramReportPort> reports_;
    TSelecteerForm *selecteerForm_ = nullptr;
    std::unique_ptr<QtPrintPort> printPort_;
    NetwerkformServices services_;
};

// Reads a location file into a new location window, as opening a file does: the window is
// made, the file read (with the messages of the reader), the window captioned with the file's
// name, its tabs filled and its first sheet shown. Result 0 read, 2 read with objects left out,
// 1 not read: the window is closed again and window set to null.
std::int32_t OpenLocationWindow(StandInMainWindow &frame, const QString &fileName,
                                TStringList &messages, TNetwerkform *&window);

} // namespace kelvo
