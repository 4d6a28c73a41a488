// The location window's file commands: reading a file into the window with the checks after
// opening, showing a copy of another location, saving under the same or a new name, printing,
// and closing. While a location is open its file may carry a lock (the read-only mode) that
// shows other users the file is in use; a location's list of authorised users makes it
// read-only for everybody else.

#include "base/fileclash.h"
#include "base/fileutils.h"
#include "base/printutil.h"
#include "base/utils.h"
#include "base/vertaal.h"
#include "editing/busycursor.h"
#include "editing/currentoptions.h"
#include "editing/filelock.h"
#include "editing/locationcontroller.h"
#include "locationfile/loadnetwerk.h"
#include "locationfile/savenetwerk.h"
#include "model/free.h"
#include "model/kopie.h"
#include "model/opties.h"
#include "typelib/comparetype.h"
#include "typelib/typeutil.h"

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

namespace kelvo {

namespace {

// A bare file name without a folder gives an empty string.
std::string FolderOf(const std::string &fileName)
{
    return std::filesystem::path(fileName).parent_path().string();
}

// The same file by its name (IsSameFile), or by its device and inode (a second name for it).
bool SameLocationFile(const std::string &a, const std::string &b)
{
    if (IsSameFile(a, b)) {
        return true;
    }
    // Both files must exist for this test, so a new name that is not on disk yet is never taken
    // for the old file. It catches links, where two different paths lead to one file.
    struct stat sa {};
    struct stat sb {};
    return !a.empty() && !b.empty() && ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Why saving the location under the name would write over a file the program read (a type
// workbook of the library in use, a profile imported into the daily cycle), by any name of it
// or through the backup the save keeps; empty when it would not.
std::string SaveWouldOverwriteInput(const std::string &file)
{
    // The files read so far, with the type workbooks in use added. A workbook given as a URL is
    // left out, since saving to a local name cannot overwrite it; environment variables are
    // expanded so that real paths are compared.
    std::vector<CommandFile> inputs = FilesRead();
    for (const std::string *type : {&GelezenTypen.FileNaam1, &GelezenTypen.FileNaam2}) {
        if (!type->empty() && !IsUrl(*type)) {
            inputs.push_back(
                {VERTAAL_NOOP("LocationWindow", "het typebestand"), ExpandEnvVars(*type), {}});
        }
    }
    // One output with its backup extension, so the check covers both files that a save writes.
    const std::vector<CommandFile> outputs = {{{}, file, std::string(BackupExtension)}};
    const FileClash clash = FindFileClash(outputs, inputs);
    // Other kinds of clash do not concern files that were read and do not stop the save. For the
    // two kinds let through, clash.Other is an index into inputs.
    if (clash.What != FileClash::Kind::OutputIsInput &&
        clash.What != FileClash::Kind::BackupIsInput) {
        return {};
    }
    const CommandFile &input = inputs[clash.Other];
    const std::string text =
        clash.What == FileClash::Kind::OutputIsInput
            ? vertaal("LocationWindow",
                      "Niet opgeslagen: %1 zou %2 %3 overschrijven, dat het programma heeft "
                      "ingelezen.")
            : vertaal("LocationWindow", "Niet opgeslagen: de reservekopie van %1 zou %2 %3 "
                                        "overschrijven, dat het programma heeft ingelezen.");
    // The role was only marked for translation when the list was built and is translated here. %1
    // is the file to be saved, %2 the role of the file in danger and %3 its name.
    return WithArgs(
        text, {ShownName(file), vertaal("LocationWindow", input.Role), ShownName(input.Name)});
}

// Replaces one occurrence at most and does not search the inserted value, so a file name that
// happens to contain the placeholder does no harm. Text without the placeholder comes back
// unchanged.
std::string ReplaceFirst(std::string text, std::string_view placeholder, const std::string &value)
{
    const std::size_t at = text.find(placeholder);
    if (at != std::string::npos) {
        text.replace(at, placeholder.size(), value);
    }
    return text;
}

TPrinterOrientation Turned(TPrinterOrientation orientation)
{
    return orientation == poPortrait ? poLandscape : poPortrait;
}

} // namespace

// A user name function in the context goes before the name the system gives, also when that
// function returns an empty name.
std::string LocationController::CurrentUser() const
{
    return context_.UserName ? context_.UserName() : CurrentUserName();
}

// ---- opening -----------------------------------------------------------------------------

bool LocationController::MOpenNetwerk(const std::string &FileNaam, bool Messages)
{
    bool result = false;
    BusyCursor busy(context_.Ui);
    TStringList list;
    TStringList warnings;
    // The file is read straight into this window's location. lnGelezen means all went well,
    // lnMetProblemen that part of it can be used; with any other code the location is emptied
    // further down.
    const std::int32_t code = LoadNetwerk(*Netwerk, FileNaam, list, warnings);
    // Cleared before the outcome is looked at, so that a partly read earlier file does not make
    // the next save ask its question.
    GedeeltelijkGelezen = false;
    if (code == lnGelezen) {
        // Stays set while the tabs are filled, the change is reported and the checks run; line up
        // any new step of a clean opening before it is cleared again.
        OpeningNetwork = true;
        Netwerk->FileNaam = FileNaam;
        SetCaption(ExtractFileNameOrUrl(FileNaam));
        if (context_.Main != nullptr) {
            context_.Main->UpdateRecentNetwerken(FileNaam);
        }
        FillSheetTabs();
        SelectFirstTabWhenNone();
        // Ended here because the messages that follow wait for the user.
        busy.End();
        NetwerkChanged(ncAnderNetwerk);
        TabControlChange();
        result = true;
        // What the reader changed (circuits moved, ducts resized) and values kept as the file
        // holds them although a calculation will refuse them, before the checks after opening:
        // a circuit that now lies on another is told moved before it is listed as overlapping.
        if (Messages && !warnings.empty() && context_.Messages != nullptr) {
            ShowMessageListNoHelp(*context_.Messages, warnings, MsgDlgType::Warning, mb::OK);
        }
        CheckOpenedNetwerk(Messages);
        OpeningNetwork = false;
    } else {
        FillSheetTabs();
        SelectFirstTabWhenNone();
        busy.End();
        NetwerkChanged(ncAnderNetwerk);
        TabControlChange();
        // Errors and warnings are shown as one list, errors first. Unlike the messages of a clean
        // opening, this question is asked even when Messages is false.
        list.insert(list.end(), warnings.begin(), warnings.end());
        warnings.clear();
        const bool doorgaan = context_.WindowDialogs != nullptr &&
                              context_.WindowDialogs->EditStringList(
                                  vertaal("LocationWindow", "Fouten in") + " " + FileNaam,
                                  vertaal("LocationWindow", "Doorgaan?"), list);
        // Agreeing to go on counts only for a file that was partly read. Without dialogs the
        // answer is no, and the location ends up empty.
        if (doorgaan && code == lnMetProblemen) {
            GedeeltelijkGelezen = true;
            Netwerk->FileNaam = FileNaam;
            SetCaption(ExtractFileNameOrUrl(FileNaam));
            result = true;
            Tell(MessageKind::Warning,
                 vertaal("LocationWindow", "De foutieve objecten zijn niet ingelezen."));
            CheckOpenedNetwerk(Messages);
        } else {
            // The undo and redo sessions and the active sheet refer to the location's contents, so
            // they go before ClearNetwerk. A default sheet is then added before the tabs are
            // filled, so the window is not left without one.
            ClearUndoSessions(UndoSessions);
            ClearUndoSessions(RedoSessions);
            ActiveSheet = nullptr;
            ClearNetwerk(*Netwerk);
            AddDefaultSheet();
            FillSheetTabs();
            SelectFirstTabWhenNone();
            NetwerkChanged(ncGelezen);
            TabControlChange();
            result = false;
        }
        list.clear();
    }
    if (context_.Main != nullptr) {
        context_.Main->PopulateChildWindows();
    }
    AbleNetworkActionsAndStatusBar(false);
    return result;
}

// Runs the checks in order: comment, overlapping circuits, changed types, authorisation, lock.
// With Messages false nothing is shown, but the protection is still worked out, because the save
// commands depend on it.
void LocationController::CheckOpenedNetwerk(bool Messages)
{
    const TOptions &opties = CurrentOptions();
    TNetwerk &netwerk = *Netwerk;

    if (opties.ToonCommentaar && !netwerk.Commentaar.empty() && Messages) {
        MEditCommentaar();
    }

    if (Messages) {
        ShowOverlappingCircuits();
    }

    const std::int32_t n = CountChangedTypes(netwerk);
    if (n > 0 && Messages) {
        Tell(MessageKind::Warning,
             vertaal("LocationWindow", "De typegegevens van") + " " + std::to_string(n) + " " +
                 vertaal("LocationWindow",
                         "(onderdelen van) objecten verschillen van die uit het typebestand.") +
                 "\n" +
                 vertaal("LocationWindow",
                         "Om te updaten: Alles selecteren en Bewerken, Speciaal, Typen updaten."));
    }

    // From here NFProtection is 0 for no protection, 1 for a lock held by this window and -1 for a
    // location that may not be saved over its own file.
    NFProtection = 0;
    NietGeautoriseerd = false;
    // An empty list of users restricts nobody.
    if (netwerk.Eigenschappen && !netwerk.Eigenschappen->Gebruikers.empty()) {
        if (!IsUserInList(netwerk.Eigenschappen->Gebruikers, CurrentUser())) {
            NFProtection = -1;
            NietGeautoriseerd = true;
            if (Messages) {
                Tell(MessageKind::Warning,
                     vertaal("LocationWindow",
                             "U bent niet geautoriseerd om dit netwerkbestand op te slaan."));
            }
        }
    }

    FileLockPort *lock = context_.FileLock;
    const std::string &file = netwerk.FileNaam;
    // A user who is not authorised takes no lock, so the file stays free for those who are.
    if (NFProtection != 0 || lock == nullptr || !lock->FileExists(file)) {
        return;
    }
    if (!lock->IsReadOnly(file)) {
        // The lock is taken only when the option asks for it. If setting the mode fails,
        // NFProtection stays 0 and the location can still be saved as usual.
        if (opties.NFProtection && lock->SetReadOnly(file)) {
            NFProtection = 1;
        }
        return;
    }
    // Read-only already: another user's lock, a lock left behind, or a file this user may not
    // change. Only a file whose mode this user can change is asked about.
    if (!lock->ClearReadOnly(file)) {
        return;
    }
    lock->SetReadOnly(file);
    // Without messages the careful answer holds: open as read-only.
    int answer = mr::Yes;
    if (Messages) {
        answer = Ask(
            file + " " + vertaal("LocationWindow", "heeft de status 'alleen lezen'.") + "\n" +
                vertaal("LocationWindow", "Het bestand is in gebruik of niet goed afgesloten.") +
                "\n" + vertaal("LocationWindow", "Wilt u het bestand als 'alleen lezen' openen?"),
            MsgDlgType::Warning, mb::Yes | mb::No);
    }
    // Answering No to read-only takes the file over: with the option on, the mode that is already
    // set becomes this window's lock; with it off, the mode is lifted. Every other answer, closing
    // the question included, leaves the file alone and sends later saves to a new name.
    if (answer == mr::No) {
        if (opties.NFProtection) {
            NFProtection = 1;
        } else {
            lock->ClearReadOnly(file);
        }
    } else {
        NFProtection = -1;
    }
}

// Shows a copy, so editing here does not touch the location that was passed in. The file name is
// emptied after the copying, since the copy must not be saved over the file of its source;
// MBewaarNetwerk then asks for a name.
void LocationController::MShowNetwerk(TNetwerk &aNetwerk, const std::string &aCaption)
{
    BusyCursor busy(context_.Ui);
    CopyWholeNetwerk(aNetwerk, *Netwerk, true);
    Netwerk->FileNaam.clear();
    SetCaption(aCaption);
    FillSheetTabs();
    SelectFirstTabWhenNone();
    busy.End();
    NetwerkChanged(ncAnderNetwerk);
    TabControlChange();
    if (context_.Main != nullptr) {
        context_.Main->PopulateChildWindows();
    }
}

// ---- the lock ----------------------------------------------------------------------------

void LocationController::DropLock()
{
    // Lifts only a lock this window holds; with -1 the mode belongs to someone else and stays.
    // FileNaam must still be the name of the locked file, so call this before the name changes or
    // the location is cleared.
    if (NFProtection == 1 && context_.FileLock != nullptr) {
        context_.FileLock->ClearReadOnly(Netwerk->FileNaam);
    }
    NFProtection = 0;
}

// Locks the file under the current FileNaam, so after a save under a new name that name must be
// set first. On failure NFProtection is left as it was, which is 0 when DropLock came before.
void LocationController::TakeLock()
{
    if (context_.FileLock != nullptr && context_.FileLock->SetReadOnly(Netwerk->FileNaam)) {
        NFProtection = 1;
    }
}

// ---- saving ------------------------------------------------------------------------------

void LocationController::TellBackupProblem(const std::string &problem)
{
    // Only a warning, because the location itself has been saved by then.
    if (!problem.empty()) {
        Tell(MessageKind::Warning,
             WithArg(vertaal("LocationWindow", "Reservekopie niet bijgewerkt: %1"), problem));
    }
}

void LocationController::MBewaarNetwerk()
{
    // A location this user may not save over its file is saved under a new name.
    if (Netwerk->FileNaam.empty() || NFProtection == -1) {
        MBewaarAlsNetwerk();
        return;
    }
    // Objects that could not be read are not in the location, so replacing the file would lose
    // them. That is why No is the default and anything but Yes stops the save.
    if (GedeeltelijkGelezen &&
        Ask(vertaal("LocationWindow", "Het bestand is maar gedeeltelijk gelezen. Vervangen?"),
            MsgDlgType::Confirmation, mb::Yes | mb::No | mb::DefaultNo) != mr::Yes) {
        AbleNetworkActionsAndStatusBar(false);
        return;
    }
    // Comes before the writing, so that what is filled in here is saved along with the rest.
    if (Netwerk->Eigenschappen && Netwerk->Eigenschappen->HistorieVragen) {
        MEditEigenschappen(1);
    }
    const TOptions &opties = CurrentOptions();
    const std::string file = Netwerk->FileNaam;
    if (const std::string problem = SaveWouldOverwriteInput(file); !problem.empty()) {
        Tell(MessageKind::Error, problem);
        AbleNetworkActionsAndStatusBar(false);
        return;
    }
    BusyCursor busy(context_.Ui);
    NetwerkBewaard = false;
    // Remembered because DropLock sets NFProtection back to 0, and the branches below must know
    // whether there was a lock to restore. The lock has to go first: it makes the file read-only
    // for this window as well.
    const bool hadLock = NFProtection == 1;
    DropLock();
    std::string reason;
    std::string backupProblem;

    FileLockPort *lock = context_.FileLock;
    // This window's own lock has been lifted by now, so a file that is still read-only is
    // protected by something else, or its mode could not be changed.
    if (lock != nullptr && lock->FileExists(file) && lock->IsReadOnly(file)) {
        busy.End();
        // A lock of this window that could not be lifted is still this window's.
        if (hadLock) {
            NFProtection = 1;
        }
        Tell(MessageKind::Error,
             file + " " + vertaal("LocationWindow", "is beschermd tegen overschrijven."));
    } else if (SaveNetwerk(*Netwerk, file, Netwerk->SavedVersie, opties.VerifieerOpslaan, reason,
                           backupProblem)) {
        // Locked again only after the writing is done, and by the present option: a file that had
        // no lock gets one if the option was switched on since.
        if (opties.NFProtection) {
            TakeLock();
        }
        busy.End();
        NetwerkChanged(ncBewaard);
        NetwerkBewaard = true;
        // The file and the location are the same again, so the next save need not ask about
        // replacing a partly read file.
        GedeeltelijkGelezen = false;
        // The file now holds the location without the circuits the reader left out.
        Netwerk->Omgeving->LeftOut.clear();
        if (context_.Main != nullptr) {
            context_.Main->UpdateRecentNetwerken(file);
        }
        TellBackupProblem(backupProblem);
    } else {
        // The file stays as it was: so does its lock.
        if (hadLock) {
            TakeLock();
        }
        busy.End();
        Tell(MessageKind::Error,
             WithReason(vertaal("LocationWindow", "Fout bij opslaan") + " " + file + ".", reason));
    }
    AbleNetworkActionsAndStatusBar(false);
}

void LocationController::MBewaarAlsNetwerk()
{
    // Cleared first, so that each early exit below, cancelling the dialog included, counts as not
    // saved when the window is being closed.
    NetwerkBewaard = false;
    if (Netwerk->Eigenschappen && Netwerk->Eigenschappen->HistorieVragen) {
        MEditEigenschappen(1);
    }
    if (context_.WindowDialogs == nullptr) {
        AbleNetworkActionsAndStatusBar(false);
        return;
    }
    const TOptions &opties = CurrentOptions();
    const std::string oldFile = Netwerk->FileNaam;

    SaveDialogSetup setup;
    setup.Title = vertaal("LocationWindow", "Locatie opslaan ");
    setup.InitialFolder = oldFile.empty() ? opties.Dir_NetwerkFiles : FolderOf(oldFile);
    setup.DefaultExtension = "kln";
    setup.Filters = {vertaal("LocationWindow", "Kelvo 2.4-locatiebestand (*.kln)")};
    // A location without a file is offered under its caption, such as "Naam.kln"; otherwise the
    // dialog starts with the old name in the old folder.
    setup.FileName = oldFile.empty() ? caption_ + "." + "kln" : ExtractFileNameOrUrl(oldFile);
    // Filters count from 1 while versions count down from 0: version 0 gives filter 1 and version
    // -1 would give 2. The result is limited to the filters on offer, so with a single filter it
    // is 1.
    setup.FilterIndex = std::clamp<std::int32_t>(1 - Netwerk->SavedVersie, 1,
                                                 static_cast<std::int32_t>(setup.Filters.size()));

    const std::optional<SaveDialogResult> chosen = context_.WindowDialogs->SaveDialog(setup);
    if (!chosen) {
        AbleNetworkActionsAndStatusBar(false);
        return;
    }
    const std::string name = chosen->FileName;
    // The reverse of the sum above: filter 1 gives version 0.
    const std::int32_t versie = 1 - chosen->FilterIndex;
    if (const std::string problem = SaveWouldOverwriteInput(name); !problem.empty()) {
        Tell(MessageKind::Error, problem);
        AbleNetworkActionsAndStatusBar(false);
        return;
    }
    // The user may pick the file the location came from, also through another path or a link. The
    // lock and the authorisation then apply just as with a plain save.
    const bool ownFile = !oldFile.empty() && SameLocationFile(name, oldFile);
    FileLockPort *lock = context_.FileLock;

    // Someone who is not on the list of users may save a copy elsewhere, but not over the file
    // itself.
    if (ownFile && NietGeautoriseerd) {
        Tell(MessageKind::Error,
             vertaal("LocationWindow",
                     "U bent niet geautoriseerd om dit netwerkbestand op te slaan."));
        AbleNetworkActionsAndStatusBar(false);
        return;
    }
    // The window's own lock is no protection against this window.
    const bool hadLock = NFProtection == 1;
    // With a different name the old file keeps its lock until the save has succeeded, so a failed
    // attempt leaves it protected.
    if (ownFile && hadLock) {
        DropLock();
    }
    if (lock != nullptr && lock->FileExists(name) && lock->IsReadOnly(name)) {
        // DropLock has set NFProtection to 0 although the file is still read-only, so the lock is
        // put back in this window's name.
        if (ownFile && hadLock) {
            NFProtection = 1;
        }
        Tell(MessageKind::Error,
             name + " " + vertaal("LocationWindow", "is beschermd tegen overschrijven."));
        AbleNetworkActionsAndStatusBar(false);
        return;
    }

    BusyCursor busy(context_.Ui);
    std::string reason;
    std::string backupProblem;
    if (SaveNetwerk(*Netwerk, name, versie, opties.VerifieerOpslaan, reason, backupProblem)) {
        // Must come before FileNaam changes, as it frees the file under the old name. It also
        // turns a -1 of the old file into 0, so the new file can from now on be saved directly.
        DropLock();
        Netwerk->FileNaam = name;
        Netwerk->SavedVersie = versie;
        // The refusal concerned the old file; the window now works with a file this user has just
        // written.
        NietGeautoriseerd = false;
        SetCaption(ExtractFileNameOrUrl(name));
        if (opties.NFProtection) {
            TakeLock();
        }
        if (context_.Main != nullptr) {
            context_.Main->UpdateRecentNetwerken(name);
        }
        busy.End();
        NetwerkChanged(ncBewaard);
        NetwerkBewaard = true;
        GedeeltelijkGelezen = false;
        // The file now holds the location without the circuits the reader left out.
        Netwerk->Omgeving->LeftOut.clear();
        TellBackupProblem(backupProblem);
    } else {
        // With a different name there is nothing to restore, because the old file's lock was not
        // lifted.
        if (ownFile && hadLock) {
            TakeLock();
        }
        busy.End();
        Tell(MessageKind::Error,
             WithReason(vertaal("LocationWindow", "Fout bij opslaan") + " " + name + ".", reason));
    }
    AbleNetworkActionsAndStatusBar(false);
}

// ---- closing -----------------------------------------------------------------------------

bool LocationController::FormCloseQuery()
{
    // After FormDestroy there is no location left, and nothing to ask about.
    if (!Netwerk) {
        return true;
    }
    // The location belongs to a running calculation until it ends.
    if (calculating_) {
        return false;
    }
    // A location that was never saved is named by its caption in the question.
    const std::string naam =
        Netwerk->FileNaam.empty() ? caption_ : ExtractFileNameOrUrl(Netwerk->FileNaam);
    if (!Modified) {
        return true;
    }
    // The save commands as this window offers them, whether it is the active one or not.
    const ActionState actions = ComputeActions().Actions;
    // The save command is passed in, so one question serves both saving and saving under a new
    // name. No lets the window close and drops the changes; Cancel, or any answer other than Yes
    // or No, keeps it open.
    const auto askAndSave = [&](const std::string &question, void (LocationController::*save)()) {
        switch (Ask(ReplaceFirst(question, "#StrFileNaam", naam), MsgDlgType::Confirmation,
                    mb::Yes | mb::No | mb::Cancel)) {
        case mr::Yes:
            (this->*save)();
            return NetwerkBewaard;
        case mr::No:
            return true;
        default:
            return false;
        }
    };
    // Plain saving goes before saving under a new name; the second question is asked only when the
    // first command is not available.
    if (IsActionEnabled(actions, "FileSaveActn")) {
        return askAndSave(
            vertaal("LocationWindow", "Wilt u de wijzigingen in #StrFileNaam opslaan?"),
            &LocationController::MBewaarNetwerk);
    }
    if (IsActionEnabled(actions, "FileSaveAsActn")) {
        return askAndSave(
            vertaal("LocationWindow", "Wilt u de wijzigingen in #StrFileNaam opslaan als?"),
            &LocationController::MBewaarAlsNetwerk);
    }
    // Neither command is available, so there is nothing to offer and closing is not held up.
    return true;
}

void LocationController::FormClose()
{
    if (context_.Main != nullptr) {
        // The shared menu items are switched off only when this window is the active one, since
        // they otherwise belong to another window.
        if (IsActive()) {
            context_.Main->DisableNetworkItems();
        }
        context_.Main->PopulateChildWindows();
    }
}

void LocationController::FormDestroy()
{
    // Makes a second call harmless, because the location pointer is reset at the end.
    if (!Netwerk) {
        return;
    }
    // The order matters: the lock needs the file name, which is part of the location, and the undo
    // sessions and active sheet refer to its contents. The tabs are emptied before the screen is
    // told, so it finds no tab of a sheet that is gone.
    DropLock();
    ClearUndoSessions(UndoSessions);
    ClearUndoSessions(RedoSessions);
    ActiveSheet = nullptr;
    ClearNetwerk(*Netwerk);
    tabs_.clear();
    selectedTab_ = -1;
    if (context_.Ui != nullptr) {
        context_.Ui->TabsChanged();
    }
    FreeNetwerk(Netwerk);
    Netwerk.reset();
}

// ---- printing ----------------------------------------------------------------------------

bool LocationController::EditExtraCommentaar()
{
    // Returns true when printing may go on, also when there was nothing to ask; false only when
    // the user breaks off the dialog.
    const TOptions &opties = CurrentOptions();
    if (!opties.Plot_Footer) {
        return true;
    }
    bool used = false;
    // The footer items are numbered from 1 to 5. An item with a width of 0 is not printed, so its
    // contents raise no question.
    for (std::int32_t i = 1; i <= 5; ++i) {
        used = used ||
               (opties.Plot_Footer_Item_Breedte[i] > 0 && opties.Plot_Footer_Item_Inhoud[i] == 9);
    }
    if (!used || context_.WindowDialogs == nullptr) {
        return true;
    }
    return context_.WindowDialogs->EditStringList(vertaal("LocationWindow", "Extra commentaar"),
                                                  vertaal("LocationWindow", "Doorgaan?"),
                                                  Netwerk->ExtraCommentaar);
}

void LocationController::ApplyAutoOrientatie(PrintTarget &printer, const TSheet *sheet,
                                             bool HeleBlad)
{
    // Turns the current orientation over instead of setting a fixed one, so the caller must keep
    // the original and put it back afterwards.
    if (CurrentOptions().Plot_AutoOrientatie && AutoOrientatieRotate(sheet, HeleBlad, printer)) {
        printer.SetOrientation(Turned(printer.Orientation()));
    }
}

SheetPlot LocationController::PlotOf(TSheet *sheet, bool HeleBlad, const PrintTarget &printer) const
{
    SheetPlot plot;
    plot.Sheet = sheet;
    plot.Resultaat = ActiveResultaat;
    plot.HeleBlad = HeleBlad;
    plot.ResultMode = NetwerkMode == nmResult;
    // A printer that reports 2 colours has only black and white, so more than 2 counts as a colour
    // printer.
    plot.Kleurenprinter = printer.Page().Colours > 2;
    return plot;
}

// Prints the sheet as a document of its own. The scale is taken from the page as it is now, so
// turn the page first; the callers reset the scale when they are done.
bool LocationController::PrintOneSheet(PrintTarget &printer, TSheet *sheet, bool HeleBlad)
{
    SetDpiScale(printer.Page().PixelsPerInch);
    if (!printer.BeginDoc(caption_)) {
        return false;
    }
    printer.PlotSheet(*Netwerk, PlotOf(sheet, HeleBlad, printer));
    return printer.EndDoc();
}

void LocationController::MPlotPreview(PrintTarget &Printer, bool HeleBlad)
{
    // Asked before the printer is touched, so breaking off here leaves nothing to restore.
    if (!EditExtraCommentaar()) {
        return;
    }
    if (context_.Print == nullptr || ActiveSheet == nullptr) {
        return;
    }
    // Kept so that an automatic turn does not linger in the printer for the next job; it is put
    // back whether or not the user prints from the preview.
    const TPrinterOrientation original = Printer.Orientation();
    ApplyAutoOrientatie(Printer, ActiveSheet, HeleBlad);
    if (context_.Print->ShowPreview(*Netwerk, PlotOf(ActiveSheet, HeleBlad, Printer),
                                    Printer.Page())) {
        if (!PrintOneSheet(Printer, ActiveSheet, HeleBlad)) {
            Tell(MessageKind::Error, vertaal("LocationWindow", "Afdrukken is mislukt."));
        }
    }
    Printer.SetOrientation(original);
    ResetDpiScale();
}

void LocationController::MPlotNetwerk(PrintTarget &Printer, std::int32_t FromPage,
                                      std::int32_t ToPage, bool HeleBlad, bool QuickStart)
{
    // A quick start prints without asking for the extra comment.
    if (!QuickStart && !EditExtraCommentaar()) {
        return;
    }
    BusyCursor busy(context_.Ui);
    const TPrinterOrientation original = Printer.Orientation();
    bool ok = true;
    // Two zeros mean the active sheet. Otherwise the range counts from 1 and passes over deleted
    // sheets: with the second of three sheets deleted, page 2 is the third sheet. A range without
    // sheets prints nothing and gives no error.
    if (FromPage != 0 || ToPage != 0) {
        std::vector<TSheet *> sheets;
        std::int32_t number = 0;
        for (const auto &sheet : Netwerk->SheetLijst) {
            if (sheet && !sheet->Deleted) {
                ++number;
                if (number >= FromPage && number <= ToPage) {
                    sheets.push_back(sheet.get());
                }
            }
        }
        // On a real printer each sheet becomes its own document, so that each can have its own
        // orientation.
        if (CurrentOptions().Plot_AutoOrientatie && !Printer.IsFileOutput()) {
            for (TSheet *sheet : sheets) {
                ApplyAutoOrientatie(Printer, sheet, HeleBlad);
                // PrintOneSheet stands before ok on purpose: the other way round, one failed sheet
                // would keep all later ones from being printed.
                ok = PrintOneSheet(Printer, sheet, HeleBlad) && ok;
            }
        } else if (!sheets.empty()) {
            // One document; output to a file turns each page on its own, as a second document
            // would replace the first.
            const bool turnPages = CurrentOptions().Plot_AutoOrientatie;
            // The first page is turned before the document begins, later pages before their
            // NewPage, so that each page starts in the right orientation.
            if (turnPages) {
                ApplyAutoOrientatie(Printer, sheets.front(), HeleBlad);
            }
            SetDpiScale(Printer.Page().PixelsPerInch);
            ok = Printer.BeginDoc(caption_);
            // Stops at the first page that fails, unlike the separate documents above, because the
            // pages share one document.
            for (std::size_t i = 0; ok && i < sheets.size(); ++i) {
                if (i > 0) {
                    if (turnPages) {
                        ApplyAutoOrientatie(Printer, sheets[i], HeleBlad);
                    }
                    ok = Printer.NewPage();
                }
                if (ok) {
                    Printer.PlotSheet(*Netwerk, PlotOf(sheets[i], HeleBlad, Printer));
                }
            }
            // A document with a failed page is aborted and not finished with pages missing.
            if (ok) {
                ok = Printer.EndDoc();
            } else {
                Printer.Abort();
            }
        }
    } else if (ActiveSheet != nullptr) {
        ApplyAutoOrientatie(Printer, ActiveSheet, HeleBlad);
        ok = PrintOneSheet(Printer, ActiveSheet, HeleBlad);
    }
    Printer.SetOrientation(original);
    ResetDpiScale();
    busy.End();
    if (!ok) {
        Tell(MessageKind::Error, vertaal("LocationWindow", "Afdrukken is mislukt."));
    }
}

void LocationController::MPrintScreen(PrintTarget &Printer, bool HeleBlad)
{
    if (ActiveSheet == nullptr) {
        return;
    }
    BusyCursor busy(context_.Ui);
    const TPrinterOrientation original = Printer.Orientation();
    // Copied once, so the choice of orientation and the printing use the same part of the sheet.
    const TRect viewPort = ActiveSheet->NetwerkSheet.ShownViewPort;
    // Here the shape of the visible part decides about turning, and not that of the sheet, since
    // only this part is to be printed.
    if (CurrentOptions().Plot_AutoOrientatie && ViewPortAutoOrientatieRotate(viewPort, Printer)) {
        Printer.SetOrientation(Turned(Printer.Orientation()));
    }
    SetDpiScale(Printer.Page().PixelsPerInch);
    bool ok = Printer.BeginDoc(caption_);
    if (ok) {
        Printer.PrintScherm(*Netwerk, *ActiveSheet, viewPort, HeleBlad, NetwerkMode == nmResult);
        ok = Printer.EndDoc();
    }
    // Also reached when the document could not be started, so neither the orientation nor the
    // scale carries over to later work.
    Printer.SetOrientation(original);
    ResetDpiScale();
    busy.End();
    if (!ok) {
        Tell(MessageKind::Error, vertaal("LocationWindow", "Afdrukken is mislukt."));
    }
}

} // namespace kelvo
