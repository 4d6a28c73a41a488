#include "shell/shelltools.h"

#include "analysis/fkruisende.h"
#include "analysis/ftweeschillen.h"
#include "dialogs/fkabeltypeeditor.h"
#include "dialogs/freport.h"
#include "dialogs/ftypeviewer.h"
#include "dialogs/fview.h"
#include "macroui/fmacro.h"
#include "shell/fconfig.h"
#include "shell/fopties.h"
#include "shell/infowindows.h"

namespace kelvo {

namespace {

// The desktop of the tool windows: documents go to the program's opener.
class OpenerDesktopPort : public QtDesktopPort {
public:
    explicit OpenerDesktopPort(std::function<bool(const std::string &)> opener)
        : m_opener(std::move(opener))
    {
    }
    bool Open(const QString &target) override
    {
        return m_opener ? m_opener(target.toStdString()) : QtDesktopPort::Open(target);
    }

private:
    std::function<bool(const std::string &)> m_opener;
};

// A tool on the location of the active window that is one form with its ActiveNetwerk and its
// own ShowModal: the cable type editor and the two calculators.
template <typename Form> class NetwerkFormTool : public NetwerkToolWindow {
public:
    NetwerkFormTool(QWidget *owner, UserMessagePort &messages) : m_form(owner)
    {
        m_form.SetPorts(&messages, nullptr);
    }
    void SetActiveNetwerk(TNetwerk *netwerk) override { m_form.ActiveNetwerk = netwerk; }
    int ShowModal() override
    {
        m_form.ShowModal();
        return ToolResultNone;
    }

private:
    Form m_form;
};

// The macro editor as the main window's logic sees it.
class MacroEditorTool : public MacroEditorWindow {
public:
    explicit MacroEditorTool(std::unique_ptr<TMacroForm> form) : m_form(std::move(form)) {}
    void Setup(TNetwerk *netwerk, TSheet *sheet) override { m_form->Setup(netwerk, sheet); }
    void SetMarges(double boven, double onder, double links, double rechts) override
    {
        m_form->SetMarges(boven, onder, links, rechts);
    }
    void SetDirOptie(const std::string &folder) override { m_form->SetDirOptie(folder); }
    int ShowModal() override { return m_form->ShowModal() ? ToolResultOk : ToolResultCancel; }

private:
    std::unique_ptr<TMacroForm> m_form;
};

class TypeViewerTool : public TypeViewerWindow {
public:
    TypeViewerTool(QWidget *owner, UserMessagePort &messages,
                   std::function<bool(const std::string &)> opener, TextViewerPort *textViewer)
        : m_desktop(std::move(opener)), m_form(owner)
    {
        m_form.SetPorts(&messages, &m_desktop);
        m_form.SetTextViewer(textViewer);
    }
    void AddNetwerk(const std::string &caption, TNetwerk *netwerk) override
    {
        m_form.AddNetwerk(caption, netwerk);
    }
    int ShowModal() override
    {
        m_form.ShowModal();
        return ToolResultNone;
    }

private:
    OpenerDesktopPort m_desktop;
    TTypeViewForm m_form;
};

class ViewDefinitionsTool : public ViewDefinitionWindow {
public:
    ViewDefinitionsTool(QWidget *owner, UserMessagePort &messages) : m_form(owner)
    {
        m_form.SetPorts(&messages, nullptr);
    }
    void PreSet(TView *view) override { m_form.PreSet(view); }
    int ShowModal() override
    {
        return m_form.exec() == QDialog::Accepted ? ToolResultOk : ToolResultCancel;
    }

private:
    TViewForm m_form;
};

class ReportDefinitionsTool : public ModalWindow {
public:
    ReportDefinitionsTool(QWidget *owner, UserMessagePort &messages) : m_form(owner)
    {
        m_form.SetPorts(&messages, nullptr);
    }
    int ShowModal() override
    {
        return m_form.exec() == QDialog::Accepted ? ToolResultOk : ToolResultCancel;
    }

private:
    TReportForm m_form;
};

} // namespace

ShellToolWindows::ShellToolWindows(QWidget *owner, SettingsFolders folders,
                                   UserMessagePort &messages, std::function<QString()> helpFile)
    : m_owner(owner), m_folders(std::move(folders)), m_messages(messages),
      m_helpFile(std::move(helpFile))
{
}

bool ShellToolWindows::Provides(ToolKind kind) const
{
    switch (kind) {
    case ToolKind::Options:
    case ToolKind::Configuration:
    case ToolKind::About:
    case ToolKind::CompanyInfo:
    case ToolKind::KabeltypeEditor:
    case ToolKind::TypeViewer:
    case ToolKind::ViewDefinitions:
    case ToolKind::ReportDefinitions:
    case ToolKind::MacroEditor:
    case ToolKind::TweeSchillen:
    case ToolKind::KruisendeKabels:
        return true;
    default:
        return false;
    }
}

std::unique_ptr<OptionsWindow> ShellToolWindows::CreateOptions()
{
    auto form = std::make_unique<TOptiesForm>(m_owner);
    form->SetPorts(&m_messages, nullptr);
    if (m_helpFile)
        form->SetHelpFile(m_helpFile());
    return form;
}

std::unique_ptr<ModalWindow> ShellToolWindows::CreateConfiguration()
{
    auto form = std::make_unique<TConfiguratieForm>(m_folders, m_owner);
    form->SetPorts(&m_messages, nullptr);
    return form;
}

std::unique_ptr<ModalWindow> ShellToolWindows::CreateAboutBox()
{
    auto box = std::make_unique<TAboutBox>(m_owner);
    box->SetPorts(&m_messages, nullptr);
    return box;
}

std::unique_ptr<CompanyInfoWindow> ShellToolWindows::CreateCompanyInfo()
{
    return std::make_unique<TCompanyInfoForm>(m_owner);
}

std::unique_ptr<NetwerkToolWindow> ShellToolWindows::CreateKabeltypeEditor()
{
    return std::make_unique<NetwerkFormTool<TKabeltypeEditorForm>>(m_owner, m_messages);
}

std::unique_ptr<TypeViewerWindow> ShellToolWindows::CreateTypeViewer()
{
    return std::make_unique<TypeViewerTool>(m_owner, m_messages, m_opener, m_textViewer);
}

std::unique_ptr<ViewDefinitionWindow> ShellToolWindows::CreateViewDefinitions()
{
    return std::make_unique<ViewDefinitionsTool>(m_owner, m_messages);
}

std::unique_ptr<ModalWindow> ShellToolWindows::CreateReportDefinitions()
{
    return std::make_unique<ReportDefinitionsTool>(m_owner, m_messages);
}

std::unique_ptr<MacroEditorWindow> ShellToolWindows::CreateMacroEditor()
{
    auto form = std::make_unique<TMacroForm>(m_owner);
    form->SetPorts(&m_messages, m_textViewer);
    form->SetMacroHost(m_macroHost);
    form->SetRunWrapper(m_macroGuard);
    return std::make_unique<MacroEditorTool>(std::move(form));
}

std::unique_ptr<NetwerkToolWindow> ShellToolWindows::CreateTweeSchillen()
{
    return std::make_unique<NetwerkFormTool<TTweeSchillenForm>>(m_owner, m_messages);
}

std::unique_ptr<NetwerkToolWindow> ShellToolWindows::CreateKruisendeKabels()
{
    return std::make_unique<NetwerkFormTool<TKruisendeForm>>(m_owner, m_messages);
}

} // namespace kelvo
