#pragma once

// The ribbon of the main window, built from the layout data (ribbonlayout.h) and the command
// table (ribboncommands.h): a top row with the application menu, the quick access toolbar and
// the help button, then a tab bar over a page of captioned groups per tab. Every command id has
// one command object, whose action all places that show the command share; the window logic
// reaches the commands by id through the RibbonPort interface.

#include "ribbon/ribboncommands.h"
#include "ribbon/ribbonlayout.h"
#include "ribbon/ribbonport.h"

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include <QAction>
#include <QFrame>
#include <QPointer>
#include <QWidget>

class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace kelvo {

// One command of the ribbon: its own action (text, icon, enabled, visible, checked) shown by
// every place of the command, and for galleries and the recent list their items.
class RibbonCommand : public QObject {
    Q_OBJECT
public:
    RibbonCommand(int id, bool toggle, QObject *parent);
    int Id() const { return m_id; }
    QAction *Action() const { return m_action; }
    // Runs the target when triggered and follows its caption (unless keepCaption), enabled
    // state, hint, visibility and checked state.
    void LinkTo(QAction *target, bool keepCaption);

    struct GalleryItem {
        QString Label;
        int Category = -1;
    };
    QString Description; // shown as the command's tooltip, also when linked to an action
    // The description in the program's own language, to translate again when the language
    // changes.
    std::string DescriptionSource;
    QStringList Categories;
    std::vector<GalleryItem> Items;
    QString Representative;
    int Selected = -1;
    std::vector<RecentRibbonItem> Recent;

signals:
    void itemsChanged();

private:
    void Follow();

    int m_id;
    QAction *m_action;
    QPointer<QAction> m_linked;
    bool m_keepCaption = false;
};

// The user's quick access toolbar and the collapsed ribbon, kept between runs.
struct RibbonState {
    std::vector<int> QuickAccess; // the commands shown on the toolbar, in layout order
    bool Minimized = false;
};

class RibbonApplicationMenu;

class RibbonBar : public QWidget, public RibbonPort {
    Q_OBJECT
public:
    // actions: the main window's action of a name (null for none); iconFolder: the folder with
    // breeze/ and kelvo/.
    RibbonBar(const RibbonLayout &layout, std::function<QAction *(std::string_view)> actions,
              QString iconFolder, QWidget *parent = nullptr);
    ~RibbonBar() override;

    // False when the layout names a command the table lacks or a control kind this ribbon does
    // not have: the ribbon is not available and shows nothing.
    bool Available() const { return m_available; }
    QString Problem() const { return m_problem; }
    // Tells the window logic about every placed command, once.
    void Load();
    bool Loaded() const { return m_loaded; }

    RibbonCommand *Command(int id) const;
    // Every widget that shows the command (buttons, menu entries excluded).
    std::vector<QWidget *> PlacesOf(int id) const;

    RibbonState State() const;
    void SetState(const RibbonState &state);
    bool Minimized() const;
    void SetMinimized(bool minimized);
    // Reads the state file; what it cannot use keeps the layout's defaults. Never throws.
    static RibbonState ReadState(const QString &fileName, const RibbonLayout &layout);
    static bool WriteState(const QString &fileName, const RibbonState &state);

    // The key tips: while Alt alone is held in the ribbon's window, each tab with a letter shows
    // it (Alt plus the letter selects the tab).
    bool KeyTipsShown() const;
    std::vector<QLabel *> KeyTips() const;

    QTabBar *Tabs() const { return m_tabs; }
    QStackedWidget *Pages() const { return m_pages; }
    QToolButton *ApplicationButton() const { return m_appButton; }
    RibbonApplicationMenu *ApplicationMenu() const { return m_appMenu; }
    QToolButton *QuickAccessMenuButton() const { return m_qatMenuButton; }
    QToolButton *QuickAccessButton(int id) const;
    QComboBox *ViewGallery() const { return m_viewGallery; }
    QMenu *TekstMenu() const { return m_tekstMenu; }
    QIcon IconFor(int id) const;
    QIcon PinIcon(bool pinned) const;
    // Where the icons lie: beside the program ("icons"), in its installed share folder, or in
    // the build tree.
    static QString DefaultIconFolder();

    // RibbonPort
    bool Exists(int id) const override;
    void SetCaption(int id, const std::string &caption) override;
    void SetEnabled(int id, bool enabled) override;
    bool Enabled(int id) const override;
    void SetChecked(int id, bool checked) override;
    bool Checked(int id) const override;
    void LinkToAction(int id, std::string_view action, bool keepCaption) override;
    void KeepWidthFor(int id, std::span<const std::string_view> actions) override;
    void SetGalleryCategories(int id, const std::vector<std::string> &categories) override;
    int GalleryItemCount(int id) const override;
    std::string GalleryItemLabel(int id, int index) const override;
    void SetGalleryItem(int id, int index, const std::string &label, int category) override;
    void SetGalleryRepresentativeString(int id, const std::string &text) override;
    void SetGallerySelectedItem(int id, int index) override;
    void SetRecentItems(const std::vector<RecentRibbonItem> &items) override;
    void SetApplicationModes(unsigned modes) override;

signals:
    void commandCreated(int id);
    void gallerySelected(int id, kelvo::RibbonVerb verb, int index);
    void toggleExecuted(int id, kelvo::RibbonVerb verb);
    void recentSelected(kelvo::RibbonVerb verb, int index);
    void recentPinned(int index, bool pinned);

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class RibbonApplicationMenu;
    void ShowKeyTips(bool show);
    void RetranslateOwnTexts();
    bool Validate(const RibbonNode &node, QString &problem) const;
    void MakeCommands(const RibbonNode &node);
    void BuildTopRow();
    void BuildTabs();
    QWidget *BuildGroup(const RibbonNode &group);
    QWidget *BuildControl(const RibbonNode &node, bool large, QWidget *parent);
    QMenu *BuildMenu(const std::vector<RibbonNode> &groups, QWidget *parent);
    void FillTekstMenu();
    void FillViewGallery();
    void Remember(int id, QWidget *place, int mode);
    void UpdateQuickAccess();
    // Gives the command's buttons with a caption the width of the widest of its own caption and
    // those of its KeepWidthFor actions.
    void FitWidth(int id);

    const RibbonLayout &m_layout;
    const TRibbonMarkupElementList *m_elements = nullptr;
    std::function<QAction *(std::string_view)> m_actions;
    QString m_iconFolder;
    bool m_available = true;
    QString m_problem;
    bool m_loaded = false;
    std::map<int, RibbonCommand *> m_commands;
    std::multimap<int, QPointer<QWidget>> m_places;
    std::vector<std::pair<QPointer<QWidget>, int>> m_modeWidgets;
    std::map<int, QToolButton *> m_qatButtons;
    std::map<int, QAction *> m_qatChoices;
    QToolButton *m_appButton = nullptr;
    RibbonApplicationMenu *m_appMenu = nullptr;
    QToolButton *m_qatMenuButton = nullptr;
    QAction *m_minimizeChoice = nullptr;
    QTabBar *m_tabs = nullptr;
    QStackedWidget *m_pages = nullptr;
    QComboBox *m_viewGallery = nullptr; // the combo box gallery (one per ribbon) and its command
    int m_viewGalleryId = 0;
    QMenu *m_tekstMenu = nullptr; // the menu of the drop-down gallery (one per ribbon)
    int m_tekstMenuId = 0;
    std::vector<int> m_tabIds;
    std::vector<std::pair<int, QLabel *>> m_keyTips; // tab index, its tip
    int m_recentId = 0;
    std::map<int, std::vector<QPointer<QAction>>> m_widthOf; // KeepWidthFor's actions
    std::map<const QWidget *, int> m_ownMinimumWidth; // a button's own minimum, before FitWidth
    std::map<int, QStringList> m_fittedCaptions;      // the captions FitWidth last measured
    std::map<const QWidget *, int> m_fitWidest;       // the widest caption so far, per button
};

// The application menu: the commands on the left, the recent locations with their pins on the
// right. A popup; it closes when a command or a location is chosen.
class RibbonApplicationMenu : public QFrame {
    Q_OBJECT
public:
    RibbonApplicationMenu(RibbonBar &ribbon, const RibbonNode &menu, QWidget *parent);
    QListWidget *RecentList() const { return m_recent; }
    QLabel *RecentCaption() const { return m_recentCaption; }
    // The pin button of a recent row.
    QToolButton *PinButton(int row) const;
    void FillRecent(const std::vector<RecentRibbonItem> &items);

signals:
    void recentChosen(int index);
    void pinToggled(int index, bool pinned);

protected:
    void changeEvent(QEvent *event) override;

private:
    QString PinToolTip() const;
    RibbonBar &m_ribbon;
    QListWidget *m_recent = nullptr;
    QLabel *m_recentCaption = nullptr;
};

} // namespace kelvo
