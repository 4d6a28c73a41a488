#include "dialoglogic/bijzonderheden.h"

#include "base/fileutils.h"
#include "base/utils.h"
#include "dialoglogic/substitutie.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace kelvo {

namespace {

std::string Cut(std::string_view text)
{
    return LeftChars(text, MaxBijzonderheidWaarde);
}

bool IsHeader(std::string_view kenmerk, std::string_view waarde)
{
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> headers{{
        {"kenmerk", "waarde"},
        {"characteristic", "value"},
        {"kennzeichen", "wert"},
    }};
    for (const auto &[k, w] : headers) {
        if (SameTextIgnoreCase(kenmerk, k) && SameTextIgnoreCase(waarde, w)) {
            return true;
        }
    }
    return false;
}

std::string LowerExtension(const std::filesystem::path &path)
{
    return LowerCaseText(path.extension().string());
}

} // namespace

std::vector<BijzonderheidRij> BijzonderhedenToRijen(const TStringList &lines)
{
    std::vector<BijzonderheidRij> rijen;
    rijen.reserve(lines.size());
    for (const std::string &line : lines) {
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) {
            rijen.push_back({"", Cut(line)});
        } else {
            rijen.push_back({line.substr(0, eq), Cut(std::string_view(line).substr(eq + 1))});
        }
    }
    return rijen;
}

TStringList RijenToBijzonderheden(const std::vector<BijzonderheidRij> &rijen)
{
    TStringList lines;
    for (const BijzonderheidRij &rij : rijen) {
        std::string kenmerk = rij.kenmerk;
        for (char &c : kenmerk) {
            if (c == '=') {
                c = ' ';
            }
        }
        kenmerk = Trim(kenmerk);
        const std::string waarde = Cut(Trim(rij.waarde));
        if (!kenmerk.empty() || !waarde.empty()) {
            lines.push_back(kenmerk + "=" + waarde);
        }
    }
    return lines;
}

std::vector<BijzonderheidRij> ParseAllesPlakken(std::string_view clipboard)
{
    std::vector<BijzonderheidRij> rijen;
    std::int32_t count = 0;
    std::size_t start = 0;
    while (start <= clipboard.size() && count < MaxPlakRegels) {
        std::size_t end = clipboard.find('\n', start);
        const bool last = end == std::string_view::npos;
        if (last) {
            end = clipboard.size();
        }
        std::string_view line = clipboard.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        ++count;
        if (!(last && line.empty())) {
            const std::size_t tab = line.find('\t');
            std::string_view kenmerk = line;
            std::string_view waarde;
            if (tab != std::string_view::npos) {
                kenmerk = line.substr(0, tab);
                waarde = line.substr(tab + 1);
                const std::size_t nextTab = waarde.find('\t');
                if (nextTab != std::string_view::npos) {
                    waarde = waarde.substr(0, nextTab);
                }
            }
            if (!IsHeader(Trim(kenmerk), Trim(waarde)) && !(IsBlank(kenmerk) && IsBlank(waarde))) {
                rijen.push_back({std::string(kenmerk), std::string(waarde)});
            }
        }
        if (last) {
            break;
        }
        start = end + 1;
    }
    return rijen;
}

Substitutie SubstitueerBijzonderheid(std::string_view waarde, const BijzonderheidBronnen &bronnen)
{
    std::string text(waarde);
    if (bronnen.naam != nullptr) {
        text = ReplaceAllIgnoreCase(text, "%naam%", *bronnen.naam);
        text = ReplaceAllIgnoreCase(text, "%name%", *bronnen.naam);
    }
    if (bronnen.id != nullptr) {
        text = ReplaceAllIgnoreCase(text, "%id%", *bronnen.id);
    }
    if (bronnen.type != nullptr) {
        text = ReplaceAllIgnoreCase(text, "%type%", *bronnen.type);
    }
    if (bronnen.netwerkVariabelen != nullptr) {
        text = SubstituteListVariables(text, *bronnen.netwerkVariabelen);
    }
    if (bronnen.optieVariabelen != nullptr) {
        text = SubstituteListVariables(text, *bronnen.optieVariabelen);
    }
    Substitutie result;
    result.tekst = ExpandEnvVars(text);
    result.omgevingGebruikt = result.tekst != text;
    return result;
}

namespace {

// True when the name (a file's, or a web address's path) ends in an extension of a program, a
// script or a file that starts one (a Java web start file, a desktop entry).
bool HasProgramExtension(std::string_view name)
{
    static constexpr std::array<std::string_view, 23> programExtensions{
        ".desktop", ".sh",  ".bash", ".zsh", ".csh", ".ksh",      ".fish", ".py",
        ".pl",      ".rb",  ".php",  ".jar", ".exe", ".bat",      ".cmd",  ".com",
        ".msi",     ".ps1", ".vbs",  ".run", ".bin", ".appimage", ".jnlp"};
    const std::string extension = LowerExtension(std::filesystem::path(name));
    return std::find(programExtensions.begin(), programExtensions.end(), extension) !=
           programExtensions.end();
}

} // namespace

bool IsProgrammaBestand(const std::string &path)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path p(path);
    if (!fs::is_regular_file(p, ec)) {
        return false;
    }
    if (HasProgramExtension(path)) {
        return true;
    }
    const fs::perms perms = fs::status(p, ec).permissions();
    if (!ec && (perms & (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec)) !=
                   fs::perms::none) {
        return true;
    }
    std::ifstream in(p, std::ios::binary);
    char first[2] = {0, 0};
    in.read(first, 2);
    return in.gcount() == 2 && first[0] == '#' && first[1] == '!';
}

GaNaarDoel BepaalGaNaarDoel(const Substitutie &waarde, const std::string &netwerkFileNaam)
{
    namespace fs = std::filesystem;
    GaNaarDoel doel;
    const std::string &text = waarde.tekst;
    if (text.empty()) {
        return doel;
    }
    if (IsUrl(text)) {
        // An address of a program (a Java web start file, say) starts it once it is fetched:
        // asked as a program is.
        const std::string address = text.substr(0, text.find_first_of("?#"));
        const std::size_t host = address.find("://");
        const std::size_t slash = address.find('/', host == std::string::npos ? 0 : host + 3);
        const bool program =
            slash != std::string::npos && HasProgramExtension(address.substr(slash));
        doel.soort = program ? GaNaarSoort::Programma : GaNaarSoort::WebAdres;
        doel.doel = text;
        doel.vragen = program || waarde.omgevingGebruikt;
        return doel;
    }
    auto classify = [&doel](const std::string &path) {
        std::error_code ec;
        const fs::path p(path);
        if (fs::is_directory(p, ec)) {
            doel.soort = GaNaarSoort::Map;
        } else if (fs::exists(p, ec)) {
            doel.soort = IsProgrammaBestand(path) ? GaNaarSoort::Programma : GaNaarSoort::Document;
        } else {
            return false;
        }
        doel.doel = fs::absolute(p, ec).lexically_normal().string();
        if (ec) {
            doel.doel = path;
        }
        doel.vragen = doel.soort == GaNaarSoort::Programma;
        return true;
    };
    if (classify(text)) {
        return doel;
    }
    const std::string folder = FolderOfFile(netwerkFileNaam);
    if (!folder.empty() && classify(folder + text)) {
        return doel;
    }
    doel.soort = GaNaarSoort::NietGevonden;
    doel.doel = text;
    return doel;
}

} // namespace kelvo
