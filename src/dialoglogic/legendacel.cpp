#include "dialoglogic/legendacel.h"

#include "base/fileutils.h"
#include "base/utils.h"
#include "dialoglogic/substitutie.h"
#include "locationfile/loadpicture.h"
#include "model/nieuw.h"
#include "model/zoek.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace kelvo {

void VulLegendaCelTekst(std::string_view text, TStringList &tekst)
{
    tekst.clear();
    if (text.find('\n') == std::string_view::npos) {
        tekst.emplace_back(text);
        return;
    }
    TStringList parts;
    std::size_t start = 0;
    while (static_cast<std::int32_t>(parts.size()) < MaxLegendaCelRegels) {
        std::size_t end = text.find('\n', start);
        std::string_view part = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (end != std::string_view::npos && !part.empty() && part.back() == '\r') {
            part.remove_suffix(1);
        }
        parts.emplace_back(part);
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    std::size_t keep = parts.size();
    while (keep > 0 && parts[keep - 1].empty()) {
        --keep;
    }
    tekst.assign(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(keep));
}

std::string LegendaAfbeeldingPad(std::string_view text, const TStringList &netwerkVariabelen,
                                 const TStringList &optieVariabelen,
                                 const std::string &netwerkFileNaam)
{
    std::string name = Trim(text);
    if (!IsLegendaPictureLine(name)) {
        return {};
    }
    name = SubstituteListVariables(name, netwerkVariabelen);
    name = SubstituteListVariables(name, optieVariabelen);
    name = ExpandEnvVars(name);
    std::error_code ec;
    if (!name.empty() && name.front() != '/' && !std::filesystem::exists(name, ec)) {
        name = FolderOfFile(netwerkFileNaam) + name;
    }
    return name;
}

std::unique_ptr<PictureData> LeesBitmapBestand(const std::string &path)
{
    if (path.empty()) {
        return nullptr;
    }
    return ReadBitmapFile(path, path);
}

void BewaarLegendaCel(TLegenda &legenda, std::int32_t kolom0, std::int32_t rij0,
                      std::string_view text, std::int16_t textSize,
                      const TStringList &netwerkVariabelen, const TStringList &optieVariabelen,
                      const std::string &netwerkFileNaam)
{
    TLegendaCel *cel = FindLegendaCel(legenda, rij0 + 1, kolom0 + 1);
    if (cel != nullptr && text.empty()) {
        legenda.Cellen.erase(std::remove_if(legenda.Cellen.begin(), legenda.Cellen.end(),
                                            [cel](const auto &c) { return c.get() == cel; }),
                             legenda.Cellen.end());
        return;
    }
    if (cel == nullptr) {
        if (text.empty()) {
            return;
        }
        cel = AddLegendaCel(legenda);
        cel->Rij = static_cast<std::int16_t>(rij0 + 1);
        cel->Kolom = static_cast<std::int16_t>(kolom0 + 1);
    }
    cel->TekstGrootte = textSize;
    VulLegendaCelTekst(text, cel->Tekst);
    cel->Picture.reset();
    const std::string path =
        LegendaAfbeeldingPad(text, netwerkVariabelen, optieVariabelen, netwerkFileNaam);
    if (!path.empty()) {
        cel->Picture = LeesBitmapBestand(path);
    }
}

} // namespace kelvo
