#include "editing/preselect.h"

#include "base/messageport.h"
#include "base/utils.h"
#include "base/vertaal.h"
#include "model/naming.h"

namespace kelvo {

namespace {

// Caption, choice, an empty list and the one column "Naam".
void Prepare(ListChooser &chooser, const std::string &caption, bool multiSelect)
{
    chooser.SetCaption(caption);
    chooser.SetMultiSelect(multiSelect);
    chooser.ClearAll();
    chooser.StartFill();
    chooser.AddColumn(vertaal("Choosers", "Naam"), 300);
}

// The objects of the list that are not deleted, by name.
template <typename T>
void AddLiving(ListChooser &chooser, const std::vector<std::unique_ptr<T>> &list)
{
    for (const auto &object : list) {
        if (object && !object->Deleted) {
            chooser.AddItem(object->Naam, object.get());
        }
    }
}

template <typename T>
T *ChooseOne(ListChooser &chooser, const std::string &caption,
             const std::vector<std::unique_ptr<T>> &list)
{
    ChooserUse use(chooser);
    Prepare(chooser, caption, false);
    AddLiving(chooser, list);
    if (chooser.ShowModal() != mr::OK) {
        return nullptr;
    }
    return static_cast<T *>(chooser.FirstSelectedData());
}

template <typename T>
bool ChooseSeveral(ListChooser &chooser, const std::string &caption,
                   const std::vector<std::unique_ptr<T>> &list, std::vector<T *> &aList)
{
    ChooserUse use(chooser);
    Prepare(chooser, caption, true);
    AddLiving(chooser, list);
    if (chooser.ShowModal() != mr::OK) {
        return false;
    }
    for (void *data : chooser.SelectedData()) {
        aList.push_back(static_cast<T *>(data));
    }
    return true;
}

} // namespace

std::string ChooserCaption(const std::string &noun, const std::string &suffix)
{
    // The order of the two words is the language's: "Selectie bewerken", "Edit selection".
    std::string caption = vertaal("Choosers", "%1 %2");
    for (const auto &[mark, word] : {std::pair<std::string_view, std::string>{"%1", LowerCaseText(noun)},
                                     {"%2", suffix}}) {
        const std::size_t at = caption.find(mark);
        if (at != std::string::npos)
            caption.replace(at, mark.size(), word);
    }
    return UpperFirstChar(caption);
}

TGroei *KiesGroei(ListChooser &chooser, TNetwerk &aNetwerk, const std::string &Suffix,
                  [[maybe_unused]] bool SkipUsed)
{
    return ChooseOne(chooser, ChooserCaption(GetGroeiNoun(), Suffix), aNetwerk.GroeiLijst);
}

TPatroon *KiesPatroon(ListChooser &chooser, TNetwerk &aNetwerk, const std::string &Suffix,
                      [[maybe_unused]] bool SkipUsed)
{
    return ChooseOne(chooser, ChooserCaption(GetPatroonNoun(), Suffix), aNetwerk.PatroonLijst);
}

TSelectie *KiesSelectie(ListChooser &chooser, TNetwerk &aNetwerk, const std::string &Suffix)
{
    return ChooseOne(chooser, ChooserCaption(GetSelectieNoun(), Suffix), aNetwerk.SelectieLijst);
}

TDateTime KiesPatroonSituatie(ListChooser &chooser, [[maybe_unused]] TNetwerk &aNetwerk,
                              const std::string &Suffix, std::int32_t HelpContext)
{
    ChooserUse use(chooser);
    chooser.SetCaption(ChooserCaption(vertaal("Choosers", "profielsituatie"), Suffix));
    chooser.SetMultiSelect(false);
    chooser.ClearAll();
    chooser.StartFill();
    chooser.SetHelpContext(HelpContext);
    chooser.AddColumn(vertaal("Choosers", "Tijd"), 300);
    // No load profile offers moments to choose from: the list stays empty and the answer is 0,
    // on OK as on cancel.
    chooser.ShowModal();
    return 0;
}

bool KiesTeVerwijderenGedrag(ListChooser &chooser, TNetwerk &aNetwerk, const std::string &Suffix,
                             [[maybe_unused]] bool SkipUsed, std::vector<TGedrag *> &aList)
{
    return ChooseSeveral(chooser, ChooserCaption(GetGedragNoun(), Suffix), aNetwerk.GedragLijst,
                         aList);
}

bool KiesTeVerwijderenGroei(ListChooser &chooser, TNetwerk &aNetwerk, const std::string &Suffix,
                            [[maybe_unused]] bool SkipUsed, std::vector<TGroei *> &aList)
{
    return ChooseSeveral(chooser, ChooserCaption(GetGroeiNoun(), Suffix), aNetwerk.GroeiLijst,
                         aList);
}

bool KiesTeVerwijderenPatronen(ListChooser &chooser, TNetwerk &aNetwerk, const std::string &Suffix,
                               [[maybe_unused]] bool SkipUsed, std::vector<TPatroon *> &aList)
{
    return ChooseSeveral(chooser, ChooserCaption(GetPatroonNoun(), Suffix), aNetwerk.PatroonLijst,
                         aList);
}

bool KiesTeVerwijderenSelecties(ListChooser &chooser, TNetwerk &aNetwerk, const std::string &Suffix,
                                std::vector<TSelectie *> &aList)
{
    return ChooseSeveral(chooser, ChooserCaption(GetSelectieNoun(), Suffix), aNetwerk.SelectieLijst,
                         aList);
}

} // namespace kelvo
