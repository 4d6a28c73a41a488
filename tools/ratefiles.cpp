#include "ratefiles.h"

#include "base/vertaal.h"
#include "driver_util.h"
#include "locationfile/leesutil.h"
#include "locationfile/loadnetwerk.h"

#include <filesystem>
#include <fstream>
#include <string_view>
#include <sys/stat.h>
#include <system_error>

namespace kelvo::ratefiles {

namespace {

namespace fs = std::filesystem;

// The path made absolute, its existing part with links resolved; the name as given when that
// cannot be done.
std::string NormalPath(const std::string &name)
{
    std::error_code ec;
    const fs::path absolute = fs::absolute(name, ec);
    if (ec) {
        return name;
    }
    const fs::path normal = fs::weakly_canonical(absolute, ec);
    return ec ? absolute.lexically_normal().string() : normal.string();
}

// What stat() says of the file (following links); false when it does not exist.
bool StatOf(const std::string &name, struct stat &info)
{
    return ::stat(name.c_str(), &info) == 0;
}

// The role of a file as a message says it: an option as it is written, a role in words
// translated (only when a message needs it: the check runs on every batch).
std::string ShownRole(const std::string &role)
{
    return role.starts_with('-') ? role : vertaal("kelvo-rate", role);
}

} // namespace

std::vector<NamedFile> Outputs(const rateoptions::Arguments &args)
{
    std::vector<NamedFile> files;
    if (!args.output.empty() && args.output != rateoptions::StandardOutput) {
        files.push_back({"-o", args.output});
    }
    for (const auto &[role, name] :
         {std::pair{"--save", &args.save}, std::pair{"--heatmap", &args.heatmap},
          std::pair{"--difference-workbook", &args.differenceWorkbook}}) {
        if (!name->empty()) {
            files.push_back({role, *name});
        }
    }
    return files;
}

std::vector<NamedFile> Inputs(const rateoptions::Arguments &args,
                              const std::vector<ratebatch::Entry> &entries,
                              const std::vector<std::string> &typeFiles)
{
    std::vector<NamedFile> files;
    for (const ratebatch::Entry &entry : entries) {
        if (!entry.File.empty() && entry.File != rateoptions::StandardInput) {
            files.push_back({VERTAAL_NOOP("kelvo-rate", "de locatie"), entry.File});
        }
    }
    if (!args.compare.empty() && args.compare != rateoptions::StandardInput) {
        files.push_back({"--compare", args.compare});
    }
    for (const std::string &file : typeFiles) {
        if (!file.empty()) {
            files.push_back({"--types", file});
        }
    }
    if (!args.profile.empty()) {
        files.push_back({"--daily-cycle", args.profile});
    }
    return files;
}

bool SameFile(const std::string &a, const std::string &b)
{
    struct stat infoA {};
    struct stat infoB {};
    const bool existsA = StatOf(a, infoA);
    const bool existsB = StatOf(b, infoB);
    if ((existsA && !S_ISREG(infoA.st_mode)) || (existsB && !S_ISREG(infoB.st_mode))) {
        return false;
    }
    if (existsA && existsB && infoA.st_dev == infoB.st_dev && infoA.st_ino == infoB.st_ino) {
        return true;
    }
    return NormalPath(a) == NormalPath(b);
}

bool HoldsLocation(const std::string &file)
{
    struct stat info {};
    if (!StatOf(file, info) || !S_ISREG(info.st_mode)) {
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    std::string_view text = head;
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    // The first line that is neither blank nor a remark.
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == '*' ||
            line.find_first_not_of(" \t") == std::string_view::npos) {
            continue;
        }
        const std::string_view tag = LeesVolgendeVeld(line);
        return GetLocatieVersie(tag) != lvOnbekend;
    }
    return false;
}

bool CheckFiles(const std::vector<NamedFile> &outputs, const std::vector<NamedFile> &inputs,
                std::string &problem)
{
    const auto clash = [&problem](const NamedFile &output, const NamedFile &other,
                                  std::string_view what) {
        problem = vertaal("kelvo-rate", what) + ": " + ShownRole(output.Role) + " " +
                  driver::ShownText(output.Name) + " " + vertaal("kelvo-rate", "en") + " " +
                  ShownRole(other.Role) + " " + driver::ShownText(other.Name) + ".";
        return false;
    };
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        for (const NamedFile &input : inputs) {
            if (SameFile(outputs[i].Name, input.Name)) {
                return clash(outputs[i], input,
                             VERTAAL_NOOP("kelvo-rate",
                                          "De uitvoer zou een bestand overschrijven dat de "
                                          "opdracht leest"));
            }
        }
        for (std::size_t j = i + 1; j < outputs.size(); ++j) {
            if (SameFile(outputs[i].Name, outputs[j].Name)) {
                return clash(outputs[i], outputs[j],
                             VERTAAL_NOOP("kelvo-rate", "Twee uitvoeren in één bestand"));
            }
        }
        if (outputs[i].Role != "--save" && HoldsLocation(outputs[i].Name)) {
            problem = outputs[i].Role + " " + driver::ShownText(outputs[i].Name) + ": " +
                      vertaal("kelvo-rate", "een locatie; alleen --save schrijft over een "
                                            "locatie") +
                      ".";
            return false;
        }
    }
    return true;
}

} // namespace kelvo::ratefiles
