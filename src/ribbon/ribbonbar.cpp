#include "ribbon/ribbonbar.h"

#include "base/fileutils.h"
#include "editing/actionstate.h"
#include "ribbon/ribboncommands.h"

#include <algorithm>
#include <set>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QSaveFile>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace kelvo {

namespace {

constexpr int LargeIcon = 32;
constexpr int SmallIcon = 16;
constexpr int RowsPerColumn = 3;

QString Translated(std::string_view text)
{
    const std::string s(text);
    return QCoreApplication::translate("Ribbon", s.c_str());
}

bool SupportedKind(RibbonKind kind)
{
    switch (kind) {
    case RibbonKind::ApplicationMenu:
    case RibbonKind::QuickAccessToolbar:
    case RibbonKind::HelpButton:
    case RibbonKind::Tab:
    case RibbonKind::Group:
    case RibbonKind::MenuGroup:
    case RibbonKind::Button:
    case RibbonKind::ToggleButton:
    case RibbonKind::DropDownButton:
    case RibbonKind::SplitButton:
    case RibbonKind::DropDownGallery:
    case RibbonKind::ComboBoxGallery:
    case RibbonKind::RecentItems:
        return true;
    }
    return false;
}

// Walks the nodes in layout order.
void ForEachNode(const RibbonNode &node, const std::function<void(const RibbonNode &)> &f)
{
    f(node);
    for (const RibbonNode &child : node.Children)
        ForEachNode(child, f);
}

void ForEachLayoutNode(const RibbonLayout &layout, const std::function<void(const RibbonNode &)> &f)
{
    ForEachNode(layout.ApplicationMenu, f);
    ForEachNode(layout.QuickAccessToolbar, f);
    ForEachNode(layout.HelpButton, f);
    for (const RibbonNode &tab : layout.Tabs)
        ForEachNode(tab, f);
}

std::vector<int> DefaultQuickAccess(const RibbonLayout &layout)
{
    std::vector<int> ids;
    for (const RibbonNode &entry : layout.QuickAccessToolbar.Children)
        if (entry.ShownByDefault)
            ids.push_back(entry.Id);
    return ids;
}

} // namespace

// --- RibbonCommand --------------------------------------------------------------------------

RibbonCommand::RibbonCommand(int id, bool toggle, QObject *parent)
    : QObject(parent), m_id(id), m_action(new QAction(this))
{
    m_action->setObjectName(QStringLiteral("RibbonCommand%1").arg(id));
    m_action->setCheckable(toggle);
    connect(m_action, &QAction::triggered, this, [this] {
        if (m_linked)
            m_linked->trigger();
    });
}

void RibbonCommand::LinkTo(QAction *target, bool keepCaption)
{
    if (m_linked)
        disconnect(m_linked, nullptr, this, nullptr);
    m_linked = target;
    m_keepCaption = keepCaption;
    if (target == nullptr)
        return;
    connect(target, &QAction::changed, this, &RibbonCommand::Follow);
    Follow();
}

void RibbonCommand::Follow()
{
    if (!m_linked)
        return;
    if (!m_keepCaption)
        m_action->setText(m_linked->text());
    m_action->setEnabled(m_linked->isEnabled());
    m_action->setVisible(m_linked->isVisible());
    // A greyed-out action may say why; the command's own description comes first.
    const QString why = m_linked->property(WhyDisabledProperty).toString();
    if (!Description.isEmpty() && !m_linked->isEnabled() && !why.isEmpty()) {
        m_action->setToolTip(Description + QLatin1Char('\n') + why);
    } else {
        m_action->setToolTip(Description.isEmpty() ? m_linked->toolTip() : Description);
    }
    if (m_linked->isCheckable()) {
        m_action->setCheckable(true);
        m_action->setChecked(m_linked->isChecked());
    }
}

// --- RibbonBar ------------------------------------------------------------------------------

RibbonBar::RibbonBar(const RibbonLayout &layout, std::function<QAction *(std::string_view)> actions,
                     QString iconFolder, QWidget *parent)
    : QWidget(parent), m_layout(layout), m_actions(std::move(actions)),
      m_iconFolder(std::move(iconFolder))
{
    setObjectName(QStringLiteral("Ribbon"));
    m_elements = TRibbonMarkupElementList::LookupListByResourceName(
        layout.CommandTable.empty() ? RibbonApplicationName : layout.CommandTable);
    QString problem = QStringLiteral("no command table");
    bool valid = m_elements != nullptr && Validate(layout.ApplicationMenu, problem) &&
                 Validate(layout.QuickAccessToolbar, problem) &&
                 Validate(layout.HelpButton, problem);
    for (const RibbonNode &tab : layout.Tabs)
        valid = valid && Validate(tab, problem);
    if (!valid) {
        m_available = false;
        m_problem = problem;
        hide();
        return;
    }
    ForEachLayoutNode(layout, [this](const RibbonNode &node) { MakeCommands(node); });
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    BuildTopRow();
    BuildTabs();
    SetState({DefaultQuickAccess(layout), false});
    SetApplicationModes(1);
}

RibbonBar::~RibbonBar() = default;

bool RibbonBar::Validate(const RibbonNode &node, QString &problem) const
{
    if (!SupportedKind(node.Kind)) {
        problem = QStringLiteral("kind %1").arg(static_cast<int>(node.Kind));
        return false;
    }
    const TRibbonMarkupElement *element = nullptr;
    if (node.Id != 0 && !m_elements->TryGetItem(node.Id, element)) {
        problem = QStringLiteral("command %1").arg(node.Id);
        return false;
    }
    for (const RibbonNode &child : node.Children)
        if (!Validate(child, problem))
            return false;
    return true;
}

void RibbonBar::MakeCommands(const RibbonNode &node)
{
    if (node.Kind == RibbonKind::RecentItems)
        m_recentId = node.Id;
    if (node.Id == 0 || m_commands.count(node.Id) > 0)
        return;
    auto *command = new RibbonCommand(node.Id, node.Kind == RibbonKind::ToggleButton, this);
    const TRibbonMarkupElement *element = nullptr;
    if (m_elements->TryGetItem(node.Id, element)) {
        command->Action()->setText(Translated(element->LabelTitle));
        if (!element->LabelDescription.empty()) {
            command->DescriptionSource = element->LabelDescription;
            command->Description = Translated(element->LabelDescription);
            command->Action()->setToolTip(command->Description);
        }
    }
    command->Action()->setIcon(IconFor(node.Id));
    if (node.Kind == RibbonKind::ToggleButton)
        connect(command->Action(), &QAction::triggered, this,
                [this, id = node.Id] { emit toggleExecuted(id, RibbonVerb::Execute); });
    m_commands[node.Id] = command;
}

QIcon RibbonBar::IconFor(int id) const
{
    const std::string_view name = m_layout.IconName ? m_layout.IconName(id) : RibbonIconName(id);
    if (name.empty())
        return {};
    const QString icon = QString::fromUtf8(name.data(), static_cast<int>(name.size()));
    const QString theme = icon.section(QLatin1Char('/'), 0, 0);
    const QString base = icon.section(QLatin1Char('/'), 1);
    QIcon result;
    if (theme == QLatin1String("breeze")) {
        result.addFile(m_iconFolder + QStringLiteral("/breeze/16/") + base + QStringLiteral(".svg"),
                       QSize(SmallIcon, SmallIcon));
        result.addFile(m_iconFolder + QStringLiteral("/breeze/32/") + base + QStringLiteral(".svg"),
                       QSize(LargeIcon, LargeIcon));
    } else {
        result.addFile(m_iconFolder + QStringLiteral("/kelvo/") + base + QStringLiteral(".svg"));
    }
    return result;
}

RibbonCommand *RibbonBar::Command(int id) const
{
    auto it = m_commands.find(id);
    return it != m_commands.end() ? it->second : nullptr;
}

std::vector<QWidget *> RibbonBar::PlacesOf(int id) const
{
    std::vector<QWidget *> places;
    auto [first, last] = m_places.equal_range(id);
    for (auto it = first; it != last; ++it)
        if (it->second)
            places.push_back(it->second);
    return places;
}

void RibbonBar::Remember(int id, QWidget *place, int mode)
{
    if (id != 0)
        m_places.emplace(id, place);
    if (mode != 0)
        m_modeWidgets.emplace_back(place, mode);
}

void RibbonBar::Load()
{
    if (m_loaded || !m_available)
        return;
    m_loaded = true;
    std::set<int> told;
    ForEachLayoutNode(m_layout, [&](const RibbonNode &node) {
        if (node.Id != 0 && told.insert(node.Id).second)
            emit commandCreated(node.Id);
    });
}

// --- building -------------------------------------------------------------------------------

void RibbonBar::BuildTopRow()
{
    auto *row = new QWidget(this);
    row->setObjectName(QStringLiteral("RibbonTopRow"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(1);

    m_appButton = new QToolButton(row);
    m_appButton->setObjectName(QStringLiteral("ApplicationButton"));
    m_appButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_appButton->setStyleSheet(QStringLiteral(
        "QToolButton { background: #2a6fb0; color: white; padding: 3px 14px; border-radius: 2px; }"
        "QToolButton:hover { background: #3a82c4; }"));
    m_appMenu = new RibbonApplicationMenu(*this, m_layout.ApplicationMenu, this);
    connect(m_appButton, &QToolButton::clicked, this, [this] {
        m_appMenu->adjustSize();
        m_appMenu->move(m_appButton->mapToGlobal(QPoint(0, m_appButton->height())));
        m_appMenu->show();
    });
    connect(m_appMenu, &RibbonApplicationMenu::recentChosen, this,
            [this](int index) { emit recentSelected(RibbonVerb::Execute, index); });
    connect(m_appMenu, &RibbonApplicationMenu::pinToggled, this,
            [this](int index, bool pinned) { emit recentPinned(index, pinned); });
    layout->addWidget(m_appButton);
    layout->addSpacing(6);

    auto *qatMenu = new QMenu(row);
    for (const RibbonNode &entry : m_layout.QuickAccessToolbar.Children) {
        RibbonCommand *command = Command(entry.Id);
        auto *button = new QToolButton(row);
        button->setDefaultAction(command->Action());
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setAutoRaise(true);
        button->setIconSize(QSize(SmallIcon, SmallIcon));
        button->setObjectName(QStringLiteral("Qat%1").arg(entry.Id));
        layout->addWidget(button);
        m_qatButtons[entry.Id] = button;
        Remember(entry.Id, button, 0);
        QAction *choice = qatMenu->addAction(command->Action()->text().remove(QLatin1Char('&')));
        choice->setCheckable(true);
        // The entry says what the button says, in the language shown.
        connect(command->Action(), &QAction::changed, choice, [choice, command] {
            choice->setText(command->Action()->text().remove(QLatin1Char('&')));
        });
        connect(choice, &QAction::toggled, this, [this] { UpdateQuickAccess(); });
        m_qatChoices[entry.Id] = choice;
    }
    qatMenu->addSeparator();
    m_minimizeChoice = qatMenu->addAction(QString());
    m_minimizeChoice->setCheckable(true);
    connect(m_minimizeChoice, &QAction::toggled, this, [this](bool on) { SetMinimized(on); });
    connect(qatMenu, &QMenu::aboutToShow, this, [this] {
        for (auto &[id, choice] : m_qatChoices)
            choice->setText(Command(id)->Action()->text().remove(QLatin1Char('&')));
    });
    m_qatMenuButton = new QToolButton(row);
    m_qatMenuButton->setObjectName(QStringLiteral("QatCustomize"));
    m_qatMenuButton->setText(QStringLiteral("\u25BE"));
    m_qatMenuButton->setAutoRaise(true);
    m_qatMenuButton->setPopupMode(QToolButton::InstantPopup);
    m_qatMenuButton->setMenu(qatMenu);
    m_qatMenuButton->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    layout->addWidget(m_qatMenuButton);
    layout->addStretch(1);

    auto *help = new QToolButton(row);
    help->setObjectName(QStringLiteral("HelpButton"));
    help->setDefaultAction(Command(m_layout.HelpButton.Id)->Action());
    help->setToolButtonStyle(Qt::ToolButtonIconOnly);
    help->setAutoRaise(true);
    help->setIconSize(QSize(SmallIcon, SmallIcon));
    layout->addWidget(help);
    Remember(m_layout.HelpButton.Id, help, 0);
    RetranslateOwnTexts();

    static_cast<QVBoxLayout *>(this->layout())->addWidget(row);
}

void RibbonBar::RetranslateOwnTexts()
{
    m_appButton->setText(tr("Bestand"));
    m_minimizeChoice->setText(tr("Lint minimaliseren"));
    m_qatMenuButton->setToolTip(tr("Werkbalk Snelle toegang aanpassen"));
}

void RibbonBar::changeEvent(QEvent *event)
{
    // The commands follow their actions and the binding; the ribbon's own texts follow here.
    if (event->type() == QEvent::LanguageChange && m_available) {
        RetranslateOwnTexts();
        // The buttons kept wide for their captions measure them again once every action has its
        // text in the new language.
        QTimer::singleShot(0, this, [this] {
            m_fitWidest.clear();
            m_fittedCaptions.clear();
            for (const auto &[id, actions] : m_widthOf)
                FitWidth(id);
        });
        for (auto &[id, command] : m_commands)
            if (!command->DescriptionSource.empty()) {
                command->Description = Translated(command->DescriptionSource);
                command->Action()->setToolTip(command->Description);
            }
    }
    QWidget::changeEvent(event);
}

void RibbonBar::BuildTabs()
{
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("RibbonTabs"));
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("RibbonPages"));
    m_pages->setFixedHeight(96);
    for (const RibbonNode &tab : m_layout.Tabs) {
        RibbonCommand *command = Command(tab.Id);
        const int index = m_tabs->addTab(command->Action()->text());
        m_tabIds.push_back(tab.Id);
        connect(command->Action(), &QAction::changed, this,
                [this, index, command] { m_tabs->setTabText(index, command->Action()->text()); });
        auto *page = new QWidget(m_pages);
        auto *row = new QHBoxLayout(page);
        row->setContentsMargins(4, 2, 4, 2);
        row->setSpacing(0);
        bool first = true;
        for (const RibbonNode &group : tab.Children) {
            if (!first) {
                auto *line = new QFrame(page);
                line->setFrameShape(QFrame::VLine);
                line->setFrameShadow(QFrame::Sunken);
                row->addWidget(line);
                // The line goes and comes with the group after it.
                if (group.ApplicationMode != 0)
                    m_modeWidgets.emplace_back(line, group.ApplicationMode);
            }
            first = false;
            row->addWidget(BuildGroup(group));
        }
        row->addStretch(1);
        m_pages->addWidget(page);
        if (const char key = RibbonTabKeytip(tab.Id); key != '\0') {
            auto *tip = new QLabel(QString(QChar(key)), this);
            tip->setObjectName(QStringLiteral("KeyTip%1").arg(tab.Id));
            tip->setAlignment(Qt::AlignCenter);
            tip->setStyleSheet(QStringLiteral("background: #fffbe0; color: #000;"
                                              " border: 1px solid #8a8a8a; padding: 0 3px;"));
            tip->setAttribute(Qt::WA_TransparentForMouseEvents);
            tip->hide();
            m_keyTips.emplace_back(index, tip);
            auto *shortcut =
                new QShortcut(QKeySequence(QStringLiteral("Alt+%1").arg(QChar(key))), this);
            connect(shortcut, &QShortcut::activated, this, [this, index] {
                m_tabs->setCurrentIndex(index);
                if (Minimized())
                    SetMinimized(false);
            });
        }
    }
    connect(m_tabs, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
    connect(m_tabs, &QTabBar::tabBarDoubleClicked, this,
            [this](int) { SetMinimized(!Minimized()); });
    auto *column = static_cast<QVBoxLayout *>(layout());
    column->addWidget(m_tabs);
    column->addWidget(m_pages);
    // Alt is watched wherever the focus is in the window: the whole application's keys pass by.
    qApp->installEventFilter(this);
}

bool RibbonBar::KeyTipsShown() const
{
    return std::any_of(m_keyTips.begin(), m_keyTips.end(),
                       [](const auto &tip) { return tip.second->isVisible(); });
}

std::vector<QLabel *> RibbonBar::KeyTips() const
{
    std::vector<QLabel *> tips;
    for (const auto &[index, tip] : m_keyTips)
        tips.push_back(tip);
    return tips;
}

void RibbonBar::ShowKeyTips(bool show)
{
    for (const auto &[index, tip] : m_keyTips) {
        if (!show || !m_tabs->isTabVisible(index)) {
            tip->hide();
            continue;
        }
        // Centred on the tab's lower edge, over the page below it as far as it must.
        tip->adjustSize();
        const QRect tab = m_tabs->tabRect(index);
        const QPoint centre = m_tabs->mapTo(this, QPoint(tab.center().x(), tab.bottom()));
        tip->move(centre.x() - tip->width() / 2,
                  std::min(centre.y() - tip->height() / 2, height() - tip->height()));
        tip->show();
        tip->raise();
    }
}

bool RibbonBar::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // Only for keys of this window (the ribbon's window or a dialog's, not another window).
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget == nullptr || widget->window() != window())
            break;
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool altAlone =
            key->key() == Qt::Key_Alt &&
            (key->modifiers() & ~(Qt::AltModifier | Qt::KeypadModifier)) == Qt::NoModifier;
        if (event->type() == QEvent::KeyPress && altAlone) {
            if (!KeyTipsShown())
                ShowKeyTips(true);
        } else if (event->type() == QEvent::KeyRelease && key->key() == Qt::Key_Alt) {
            ShowKeyTips(false);
        } else if (event->type() == QEvent::KeyPress && KeyTipsShown() &&
                   (key->modifiers() & Qt::AltModifier) == 0) {
            // Alt was let go where this window did not see it.
            ShowKeyTips(false);
        }
        break;
    }
    case QEvent::WindowDeactivate:
    case QEvent::MouseButtonPress:
        if (watched == window() || event->type() == QEvent::MouseButtonPress)
            if (KeyTipsShown())
                ShowKeyTips(false);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

QWidget *RibbonBar::BuildGroup(const RibbonNode &group)
{
    auto *box = new QWidget(m_pages);
    box->setObjectName(QStringLiteral("Group%1").arg(group.Id));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(4, 0, 4, 0);
    column->setSpacing(0);
    auto *controls = new QHBoxLayout;
    controls->setSpacing(2);
    const bool large = group.Children.size() <= 3;
    QVBoxLayout *stack = nullptr;
    int inStack = 0;
    for (const RibbonNode &node : group.Children) {
        const bool ownColumn = large || node.Kind == RibbonKind::DropDownGallery ||
                               node.Kind == RibbonKind::ComboBoxGallery;
        QWidget *control =
            BuildControl(node, large || node.Kind == RibbonKind::DropDownGallery, box);
        if (ownColumn) {
            controls->addWidget(control, 0, Qt::AlignTop);
            stack = nullptr;
            continue;
        }
        if (stack == nullptr || inStack == RowsPerColumn) {
            stack = new QVBoxLayout;
            stack->setSpacing(0);
            controls->addLayout(stack);
            inStack = 0;
        }
        stack->addWidget(control);
        ++inStack;
    }
    // Columns that are not full keep their buttons at the top.
    for (int i = 0; i < controls->count(); ++i)
        if (auto *sub = qobject_cast<QVBoxLayout *>(controls->itemAt(i)->layout()))
            sub->addStretch(1);
    column->addLayout(controls, 1);
    auto *caption = new QLabel(Command(group.Id)->Action()->text(), box);
    caption->setObjectName(QStringLiteral("GroupCaption"));
    caption->setAlignment(Qt::AlignHCenter);
    caption->setStyleSheet(QStringLiteral("color: #555;"));
    connect(Command(group.Id)->Action(), &QAction::changed, caption,
            [box, caption, action = Command(group.Id)->Action()] {
                caption->setText(action->text());
                // A longer caption widens the group: its page lays out again.
                box->updateGeometry();
                if (QWidget *page = box->parentWidget(); page != nullptr && page->layout())
                    page->layout()->invalidate();
            });
    column->addWidget(caption);
    Remember(0, box, group.ApplicationMode);
    return box;
}

QWidget *RibbonBar::BuildControl(const RibbonNode &node, bool large, QWidget *parent)
{
    RibbonCommand *command = Command(node.Id);
    if (node.Kind == RibbonKind::ComboBoxGallery) {
        auto *combo = new QComboBox(parent);
        combo->setObjectName(QStringLiteral("Gallery%1").arg(node.Id));
        combo->setToolTip(command->Action()->text());
        m_viewGallery = combo;
        m_viewGalleryId = node.Id;
        connect(combo, &QComboBox::activated, this, [this, id = node.Id](int index) {
            emit gallerySelected(id, RibbonVerb::Execute, index);
        });
        connect(command->Action(), &QAction::changed, combo, [combo, command] {
            combo->setEnabled(command->Action()->isEnabled());
            combo->setToolTip(command->Action()->text());
        });
        connect(command, &RibbonCommand::itemsChanged, this, [this] { FillViewGallery(); });
        combo->setEnabled(command->Action()->isEnabled());
        Remember(node.Id, combo, node.ApplicationMode);
        auto *holder = new QWidget(parent);
        auto *v = new QVBoxLayout(holder);
        v->setContentsMargins(0, 8, 0, 0);
        v->addWidget(combo);
        v->addStretch(1);
        return holder;
    }
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("Button%1").arg(node.Id));
    button->setDefaultAction(command->Action());
    button->setAutoRaise(true);
    // A click runs the command and leaves the focus where the work is: no focus frame stays.
    button->setFocusPolicy(Qt::NoFocus);
    if (large) {
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(LargeIcon, LargeIcon));
        button->setMinimumWidth(56);
    } else {
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIconSize(QSize(SmallIcon, SmallIcon));
        button->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    }
    switch (node.Kind) {
    case RibbonKind::SplitButton:
        button->setPopupMode(QToolButton::MenuButtonPopup);
        button->setMenu(BuildMenu(node.Children, button));
        break;
    case RibbonKind::DropDownButton:
        button->setPopupMode(QToolButton::InstantPopup);
        button->setMenu(BuildMenu(node.Children, button));
        break;
    case RibbonKind::DropDownGallery: {
        button->setPopupMode(QToolButton::InstantPopup);
        m_tekstMenu = new QMenu(button);
        m_tekstMenuId = node.Id;
        m_tekstMenu->setObjectName(QStringLiteral("GalleryMenu%1").arg(node.Id));
        button->setMenu(m_tekstMenu);
        connect(command, &RibbonCommand::itemsChanged, this, [this] { FillTekstMenu(); });
        break;
    }
    default:
        break;
    }
    Remember(node.Id, button, node.ApplicationMode);
    return button;
}

namespace {

// A menu is as wide as its entries; a section caption longer than they are would be cut off.
void FitSectionCaptions(QMenu *menu)
{
    int widest = 0;
    for (QAction *action : menu->actions())
        if (action->isSeparator() && !action->text().isEmpty())
            widest = std::max(widest, menu->fontMetrics().horizontalAdvance(action->text()));
    const int frame = menu->style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, menu) +
                      menu->style()->pixelMetric(QStyle::PM_MenuHMargin, nullptr, menu);
    menu->setMinimumWidth(widest > 0 ? widest + 2 * frame + 16 : 0);
}

} // namespace

QMenu *RibbonBar::BuildMenu(const std::vector<RibbonNode> &groups, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    bool first = true;
    for (const RibbonNode &group : groups) {
        if (group.Id != 0) {
            QAction *section = menu->addSection(Command(group.Id)->Action()->text());
            connect(Command(group.Id)->Action(), &QAction::changed, section,
                    [menu, section, action = Command(group.Id)->Action()] {
                        section->setText(action->text());
                        FitSectionCaptions(menu);
                    });
        } else if (!first) {
            menu->addSeparator();
        }
        first = false;
        for (const RibbonNode &item : group.Children)
            menu->addAction(Command(item.Id)->Action());
    }
    FitSectionCaptions(menu);
    return menu;
}

void RibbonBar::FillTekstMenu()
{
    if (m_tekstMenu == nullptr)
        return;
    RibbonCommand *command = Command(m_tekstMenuId);
    m_tekstMenu->clear();
    for (int category = 0; category < command->Categories.size(); ++category) {
        m_tekstMenu->addSection(command->Categories[category]);
        for (std::size_t i = 0; i < command->Items.size(); ++i) {
            if (command->Items[i].Category != category)
                continue;
            QAction *item = m_tekstMenu->addAction(command->Items[i].Label);
            item->setObjectName(QStringLiteral("TekstItem%1").arg(i));
            const int index = static_cast<int>(i);
            connect(item, &QAction::triggered, this, [this, index, id = command->Id()] {
                emit gallerySelected(id, RibbonVerb::Execute, index);
            });
            connect(item, &QAction::hovered, this, [this, index, id = command->Id()] {
                emit gallerySelected(id, RibbonVerb::Preview, index);
            });
        }
    }
}

void RibbonBar::FillViewGallery()
{
    if (m_viewGallery == nullptr)
        return;
    RibbonCommand *command = Command(m_viewGalleryId);
    const QSignalBlocker block(m_viewGallery);
    for (std::size_t i = 0; i < command->Items.size(); ++i) {
        if (static_cast<int>(i) < m_viewGallery->count())
            m_viewGallery->setItemText(static_cast<int>(i), command->Items[i].Label);
        else
            m_viewGallery->addItem(command->Items[i].Label);
    }
    m_viewGallery->setCurrentIndex(command->Selected);
    if (!command->Representative.isEmpty()) {
        const int width = m_viewGallery->fontMetrics().horizontalAdvance(command->Representative);
        m_viewGallery->setMinimumWidth(width + 40);
    }
}

// --- state ----------------------------------------------------------------------------------

QToolButton *RibbonBar::QuickAccessButton(int id) const
{
    auto it = m_qatButtons.find(id);
    return it != m_qatButtons.end() ? it->second : nullptr;
}

void RibbonBar::UpdateQuickAccess()
{
    for (auto &[id, choice] : m_qatChoices)
        if (QToolButton *button = QuickAccessButton(id))
            button->setVisible(choice->isChecked());
}

RibbonState RibbonBar::State() const
{
    RibbonState state;
    for (const RibbonNode &entry : m_layout.QuickAccessToolbar.Children) {
        auto it = m_qatChoices.find(entry.Id);
        if (it != m_qatChoices.end() && it->second->isChecked())
            state.QuickAccess.push_back(entry.Id);
    }
    state.Minimized = Minimized();
    return state;
}

void RibbonBar::SetState(const RibbonState &state)
{
    for (auto &[id, choice] : m_qatChoices) {
        const QSignalBlocker block(choice);
        choice->setChecked(std::find(state.QuickAccess.begin(), state.QuickAccess.end(), id) !=
                           state.QuickAccess.end());
    }
    UpdateQuickAccess();
    SetMinimized(state.Minimized);
}

bool RibbonBar::Minimized() const
{
    return m_pages != nullptr && m_pages->isHidden();
}

void RibbonBar::SetMinimized(bool minimized)
{
    if (m_pages == nullptr)
        return;
    m_pages->setVisible(!minimized);
    if (m_minimizeChoice != nullptr) {
        const QSignalBlocker block(m_minimizeChoice);
        m_minimizeChoice->setChecked(minimized);
    }
}

RibbonState RibbonBar::ReadState(const QString &fileName, const RibbonLayout &layout)
{
    RibbonState state{DefaultQuickAccess(layout), false};
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return state;
    std::set<int> offered;
    for (const RibbonNode &entry : layout.QuickAccessToolbar.Children)
        offered.insert(entry.Id);
    QXmlStreamReader xml(&file);
    std::vector<int> quickAccess;
    bool inToolbar = false;
    while (!xml.atEnd() && !xml.hasError()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == QLatin1String("QuickAccessToolbar")) {
                inToolbar = true;
                quickAccess.clear();
            } else if (inToolbar && xml.name() == QLatin1String("Command")) {
                bool ok = false;
                const int id = xml.attributes().value(QLatin1String("id")).toInt(&ok);
                if (ok && offered.count(id) > 0 &&
                    std::find(quickAccess.begin(), quickAccess.end(), id) == quickAccess.end())
                    quickAccess.push_back(id);
            } else if (xml.name() == QLatin1String("Minimized")) {
                const QString text = xml.readElementText();
                if (!xml.hasError() && (text == QLatin1String("0") || text == QLatin1String("1")))
                    state.Minimized = text == QLatin1String("1");
            }
        } else if (token == QXmlStreamReader::EndElement &&
                   xml.name() == QLatin1String("QuickAccessToolbar") && inToolbar) {
            inToolbar = false;
            // Only a complete list replaces the default; in layout order.
            state.QuickAccess.clear();
            for (const RibbonNode &entry : layout.QuickAccessToolbar.Children)
                if (std::find(quickAccess.begin(), quickAccess.end(), entry.Id) !=
                    quickAccess.end())
                    state.QuickAccess.push_back(entry.Id);
        }
    }
    return state;
}

bool RibbonBar::WriteState(const QString &fileName, const RibbonState &state)
{
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("RibbonState"));
    xml.writeStartElement(QStringLiteral("QuickAccessToolbar"));
    for (int id : state.QuickAccess) {
        xml.writeStartElement(QStringLiteral("Command"));
        xml.writeAttribute(QStringLiteral("id"), QString::number(id));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeTextElement(QStringLiteral("Minimized"),
                         state.Minimized ? QStringLiteral("1") : QStringLiteral("0"));
    xml.writeEndElement();
    xml.writeEndDocument();
    // A write the stream could not make leaves the previous file as it was.
    return !xml.hasError() && file.commit();
}

QString RibbonBar::DefaultIconFolder()
{
    const QString program = QCoreApplication::applicationDirPath();
    for (const QString &folder :
         {program + QStringLiteral("/icons"), program + QStringLiteral("/../share/kelvo/icons"),
          QStringLiteral(KELVO_BUILD_ICON_DIR)})
        if (QFileInfo(folder + QStringLiteral("/kelvo")).isDir())
            return QDir::cleanPath(folder);
    return program + QStringLiteral("/icons");
}

QIcon RibbonBar::PinIcon(bool pinned) const
{
    const QString name = pinned ? QStringLiteral("window-pin") : QStringLiteral("window-unpin");
    QIcon icon;
    icon.addFile(m_iconFolder + QStringLiteral("/breeze/16/") + name + QStringLiteral(".svg"),
                 QSize(SmallIcon, SmallIcon));
    icon.addFile(m_iconFolder + QStringLiteral("/breeze/32/") + name + QStringLiteral(".svg"),
                 QSize(LargeIcon, LargeIcon));
    return icon;
}

// --- RibbonPort -----------------------------------------------------------------------------

bool RibbonBar::Exists(int id) const
{
    return m_loaded && Command(id) != nullptr;
}

void RibbonBar::SetCaption(int id, const std::string &caption)
{
    if (RibbonCommand *command = Command(id))
        command->Action()->setText(QString::fromStdString(caption));
}

void RibbonBar::SetEnabled(int id, bool enabled)
{
    if (RibbonCommand *command = Command(id))
        command->Action()->setEnabled(enabled);
}

bool RibbonBar::Enabled(int id) const
{
    RibbonCommand *command = Command(id);
    return command != nullptr && command->Action()->isEnabled();
}

void RibbonBar::SetChecked(int id, bool checked)
{
    if (RibbonCommand *command = Command(id))
        command->Action()->setChecked(checked);
}

bool RibbonBar::Checked(int id) const
{
    RibbonCommand *command = Command(id);
    return command != nullptr && command->Action()->isChecked();
}

void RibbonBar::LinkToAction(int id, std::string_view action, bool keepCaption)
{
    RibbonCommand *command = Command(id);
    QAction *target = m_actions ? m_actions(action) : nullptr;
    if (command != nullptr && target != nullptr)
        command->LinkTo(target, keepCaption);
}

void RibbonBar::KeepWidthFor(int id, std::span<const std::string_view> actions)
{
    RibbonCommand *command = Command(id);
    if (command == nullptr)
        return;
    std::vector<QPointer<QAction>> &sources = m_widthOf[id];
    sources.clear();
    for (const std::string_view name : actions)
        if (QAction *action = m_actions ? m_actions(name) : nullptr) {
            sources.emplace_back(action);
            connect(action, &QAction::changed, this, [this, id] { FitWidth(id); });
        }
    connect(command->Action(), &QAction::changed, this, [this, id] { FitWidth(id); });
    FitWidth(id);
}

void RibbonBar::FitWidth(int id)
{
    RibbonCommand *command = Command(id);
    if (command == nullptr)
        return;
    QStringList captions{command->Action()->text()};
    for (const QPointer<QAction> &action : m_widthOf[id])
        if (action)
            captions << action->text();
    // The actions tell every change of state; only other captions need measuring. The width
    // never shrinks in one language: the caption the command had at first stays its own until
    // the language changes.
    QStringList &fitted = m_fittedCaptions[id];
    if (captions == fitted)
        return;
    fitted = captions;
    for (QWidget *place : PlacesOf(id)) {
        auto *button = qobject_cast<QToolButton *>(place);
        if (button == nullptr || button->toolButtonStyle() == Qt::ToolButtonIconOnly)
            continue;
        const int own = m_ownMinimumWidth.try_emplace(button, button->minimumWidth()).first->second;
        int &widest = m_fitWidest[button];
        // A button like it, not shown, measures each caption as the button would lay it out.
        QToolButton probe(button->parentWidget());
        probe.hide();
        probe.setToolButtonStyle(button->toolButtonStyle());
        probe.setIconSize(button->iconSize());
        probe.setIcon(button->icon());
        probe.setPopupMode(button->popupMode());
        probe.setAutoRaise(button->autoRaise());
        widest = std::max(widest, own);
        for (const QString &caption : captions) {
            probe.setText(caption);
            widest = std::max(widest, probe.sizeHint().width());
        }
        if (button->minimumWidth() != widest)
            button->setMinimumWidth(widest);
    }
}

void RibbonBar::SetGalleryCategories(int id, const std::vector<std::string> &categories)
{
    RibbonCommand *command = Command(id);
    if (command == nullptr)
        return;
    command->Categories.clear();
    for (const std::string &category : categories)
        command->Categories << QString::fromStdString(category);
    emit command->itemsChanged();
}

int RibbonBar::GalleryItemCount(int id) const
{
    RibbonCommand *command = Command(id);
    return command != nullptr ? static_cast<int>(command->Items.size()) : 0;
}

std::string RibbonBar::GalleryItemLabel(int id, int index) const
{
    RibbonCommand *command = Command(id);
    if (command == nullptr || index < 0 || index >= static_cast<int>(command->Items.size()))
        return {};
    return command->Items[index].Label.toStdString();
}

void RibbonBar::SetGalleryItem(int id, int index, const std::string &label, int category)
{
    RibbonCommand *command = Command(id);
    if (command == nullptr || index < 0 || index > static_cast<int>(command->Items.size()))
        return;
    const RibbonCommand::GalleryItem item{QString::fromStdString(label), category};
    if (index == static_cast<int>(command->Items.size()))
        command->Items.push_back(item);
    else
        command->Items[index] = item;
    emit command->itemsChanged();
}

void RibbonBar::SetGalleryRepresentativeString(int id, const std::string &text)
{
    if (RibbonCommand *command = Command(id)) {
        command->Representative = QString::fromStdString(text);
        emit command->itemsChanged();
    }
}

void RibbonBar::SetGallerySelectedItem(int id, int index)
{
    if (RibbonCommand *command = Command(id)) {
        command->Selected = index;
        emit command->itemsChanged();
    }
}

void RibbonBar::SetRecentItems(const std::vector<RecentRibbonItem> &items)
{
    if (RibbonCommand *command = Command(m_recentId)) {
        command->Recent = items;
        m_appMenu->FillRecent(items);
    }
}

void RibbonBar::SetApplicationModes(unsigned modes)
{
    for (auto &[widget, mode] : m_modeWidgets)
        if (widget)
            widget->setVisible((modes & (1u << mode)) != 0);
    for (std::size_t i = 0; i < m_layout.Tabs.size(); ++i)
        m_tabs->setTabVisible(static_cast<int>(i),
                              (modes & (1u << m_layout.Tabs[i].ApplicationMode)) != 0);
}

// --- the application menu -------------------------------------------------------------------

RibbonApplicationMenu::RibbonApplicationMenu(RibbonBar &ribbon, const RibbonNode &menu,
                                             QWidget *parent)
    : QFrame(parent, Qt::Popup), m_ribbon(ribbon)
{
    setObjectName(QStringLiteral("ApplicationMenu"));
    setFrameShape(QFrame::StyledPanel);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    auto *commands = new QVBoxLayout;
    commands->setSpacing(1);
    row->addLayout(commands);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    row->addWidget(line);
    auto *recentColumn = new QVBoxLayout;
    row->addLayout(recentColumn, 1);

    bool first = true;
    for (const RibbonNode &node : menu.Children) {
        if (node.Kind == RibbonKind::RecentItems) {
            RibbonCommand *command = ribbon.Command(node.Id);
            m_recentCaption = new QLabel(command->Action()->text(), this);
            m_recentCaption->setStyleSheet(QStringLiteral("font-weight: bold; padding: 4px;"));
            connect(command->Action(), &QAction::changed, m_recentCaption,
                    [this, command] { m_recentCaption->setText(command->Action()->text()); });
            m_recent = new QListWidget(this);
            m_recent->setObjectName(QStringLiteral("RecentList"));
            m_recent->setMinimumWidth(360);
            m_recent->setFrameShape(QFrame::NoFrame);
            connect(m_recent, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
                const int index = m_recent->row(item);
                hide();
                emit recentChosen(index);
            });
            recentColumn->addWidget(m_recentCaption);
            recentColumn->addWidget(m_recent, 1);
            continue;
        }
        if (!first) {
            auto *separator = new QFrame(this);
            separator->setFrameShape(QFrame::HLine);
            separator->setFrameShadow(QFrame::Sunken);
            commands->addWidget(separator);
        }
        first = false;
        for (const RibbonNode &entry : node.Children) {
            RibbonCommand *command = ribbon.Command(entry.Id);
            auto *button = new QToolButton(this);
            button->setObjectName(QStringLiteral("MenuButton%1").arg(entry.Id));
            button->setDefaultAction(command->Action());
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            button->setIconSize(QSize(LargeIcon, LargeIcon));
            button->setAutoRaise(true);
            button->setMinimumWidth(220);
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            if (entry.Kind == RibbonKind::SplitButton || entry.Kind == RibbonKind::DropDownButton) {
                // Captioned sections follow their command, as in the tabs' menus.
                QMenu *sub = ribbon.BuildMenu(entry.Children, button);
                connect(sub, &QMenu::triggered, this, [this] { hide(); });
                button->setMenu(sub);
                button->setPopupMode(entry.Kind == RibbonKind::SplitButton
                                         ? QToolButton::MenuButtonPopup
                                         : QToolButton::InstantPopup);
                // The drop-down mark at the right, level with the caption, as the split
                // buttons above and below show theirs (not in the bottom corner).
                if (entry.Kind == RibbonKind::DropDownButton)
                    button->setStyleSheet(
                        QStringLiteral("QToolButton::menu-indicator { subcontrol-origin: padding;"
                                       " subcontrol-position: right center; right: -2px; }"));
            }
            connect(button, &QToolButton::triggered, this, [this](QAction *action) {
                if (action->menu() == nullptr)
                    hide();
            });
            commands->addWidget(button);
            ribbon.m_places.emplace(entry.Id, button);
            if (entry.ApplicationMode != 0)
                ribbon.m_modeWidgets.emplace_back(button, entry.ApplicationMode);
        }
    }
    commands->addStretch(1);
}

QString RibbonApplicationMenu::PinToolTip() const
{
    return tr("Vastzetten in de lijst");
}

void RibbonApplicationMenu::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange && m_recent != nullptr)
        for (int row = 0; row < m_recent->count(); ++row)
            if (QToolButton *pin = PinButton(row))
                pin->setToolTip(PinToolTip());
    QFrame::changeEvent(event);
}

QToolButton *RibbonApplicationMenu::PinButton(int row) const
{
    QListWidgetItem *item = m_recent != nullptr ? m_recent->item(row) : nullptr;
    QWidget *widget = item != nullptr ? m_recent->itemWidget(item) : nullptr;
    return widget != nullptr ? widget->findChild<QToolButton *>() : nullptr;
}

void RibbonApplicationMenu::FillRecent(const std::vector<RecentRibbonItem> &items)
{
    if (m_recent == nullptr)
        return;
    m_recent->clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto *item = new QListWidgetItem(m_recent);
        auto *row = new QWidget(m_recent);
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(6, 2, 2, 2);
        auto *text = new QLabel(
            QStringLiteral("<b>%1</b><br><small style=\"color:#666\">%2</small>")
                .arg(QString::fromStdString(ShownName(items[i].Label)).toHtmlEscaped(),
                     QString::fromStdString(ShownName(items[i].Description)).toHtmlEscaped()),
            row);
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(text, 1);
        auto *pin = new QToolButton(row);
        pin->setCheckable(true);
        pin->setChecked(items[i].Pinned);
        pin->setAutoRaise(true);
        pin->setToolTip(PinToolTip());
        pin->setIcon(m_ribbon.PinIcon(items[i].Pinned));
        const int index = static_cast<int>(i);
        connect(pin, &QToolButton::toggled, this, [this, pin, index](bool on) {
            pin->setIcon(m_ribbon.PinIcon(on));
            emit pinToggled(index, on);
        });
        pin->setVisible(m_ribbon.m_layout.RecentPins);
        layout->addWidget(pin);
        item->setSizeHint(row->sizeHint());
        m_recent->setItemWidget(item, row);
    }
}

} // namespace kelvo
