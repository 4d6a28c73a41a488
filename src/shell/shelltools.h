#pragma once

// The tool windows of the program: the options and configuration dialogs, the about box, the
// company information window, the cable type editor, the type viewer, the view and report
// definition editors, the two calculators (two-zone ground model, crossing cables) and the macro
// editor.

#include "settings/folders.h"
#include "shell/toolwindows.h"

#include <functional>

#include <QPointer>
#include <QString>

class QWidget;

namespace kelvo {

class MacroHost;
class TextViewerPort;
class UserMessagePort;

class ShellToolWindows : public ToolWindowFactory {
public:
    // owner: the main window the windows stand over; helpFile: the help file the options
    // dialog names.
    ShellToolWindows(QWidget *owner, SettingsFolders folders, UserMessagePort &messages,
                     std::function<QString()> helpFile);

    bool Provides(ToolKind kind) const override;
    std::unique_ptr<OptionsWindow> CreateOptions() override;
    std::unique_ptr<ModalWindow> CreateConfiguration() override;
    std::unique_ptr<ModalWindow> CreateAboutBox() override;
    std::unique_ptr<CompanyInfoWindow> CreateCompanyInfo() override;
    std::unique_ptr<NetwerkToolWindow> CreateKabeltypeEditor() override;
    std::unique_ptr<TypeViewerWindow> CreateTypeViewer() override;
    std::unique_ptr<ViewDefinitionWindow> CreateViewDefinitions() override;
    std::unique_ptr<ModalWindow> CreateReportDefinitions() override;
    std::unique_ptr<MacroEditorWindow> CreateMacroEditor() override;
    std::unique_ptr<NetwerkToolWindow> CreateTweeSchillen() override;
    std::unique_ptr<NetwerkToolWindow> CreateKruisendeKabels() override;

    // How the type viewer opens its export (true when the desktop took it) and where it shows
    // the findings of its check; without them the desktop and message boxes.
    void SetOpener(std::function<bool(const std::string &)> opener)
    {
        m_opener = std::move(opener);
    }
    void SetTextViewer(TextViewerPort *viewer) { m_textViewer = viewer; }
    // The host of the program's macro runs and the guard a run goes through (the macro editor's
    // runs use them).
    void SetMacroRuns(MacroHost *host, std::function<bool(const std::function<bool()> &)> guard)
    {
        m_macroHost = host;
        m_macroGuard = std::move(guard);
    }

private:
    QPointer<QWidget> m_owner;
    SettingsFolders m_folders;
    UserMessagePort &m_messages;
    std::function<QString()> m_helpFile;
    std::function<bool(const std::string &)> m_opener;
    TextViewerPort *m_textViewer = nullptr;
    MacroHost *m_macroHost = nullptr;
    std::function<bool(const std::function<bool()> &)> m_macroGuard;
};

} // namespace kelvo
