#pragma once

// Helpers of the reading tests: loading a location from text or from a fixture, and a
// temporary folder.

#include "locationfile/loadnetwerk.h"
#include "model/data.h"
#include "model/nieuw.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace kelvo::loadtest {

struct Loaded {
    std::unique_ptr<TNetwerk> net;
    TStringList messages;
    std::int32_t result = -1;

    std::string AllMessages() const
    {
        std::string all;
        for (const std::string &m : messages) {
            all += m + "\n";
        }
        return all;
    }
};

// Reads the text as the bytes of a location file.
inline Loaded LoadText(std::string_view text, const std::string &fileName = "mem.kln")
{
    Loaded l;
    l.net = NieuwNetwerk();
    l.result = LoadNetwerkFromBytes(*l.net, text, fileName, l.messages);
    return l;
}

inline Loaded LoadFile(const std::string &path)
{
    Loaded l;
    l.net = NieuwNetwerk();
    l.result = LoadNetwerk(*l.net, path, l.messages);
    return l;
}

inline std::string Fixture(const std::string &relative)
{
    return std::string(KELVO_TEST_DATA_DIR) + "/locationfile/" + relative;
}

// A "K2.4" file: the two header lines, then the given lines (joined with CR LF).
inline std::string K24(std::string_view body)
{
    return "K2.4\r\nNETWORK\r\n\r\n" + std::string(body);
}

class TempFolder {
public:
    TempFolder()
    {
        std::string templ = (std::filesystem::temp_directory_path() / "kelvo-load-XXXXXX").string();
        if (::mkdtemp(templ.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        m_path = templ;
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;

    std::string File(const std::string &name) const { return (m_path / name).string(); }
    const std::filesystem::path &Path() const { return m_path; }

    std::string Write(const std::string &name, std::string_view bytes) const
    {
        const std::filesystem::path p = m_path / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return p.string();
    }

private:
    std::filesystem::path m_path;
};

// Puts a cable type in the library for the life of the object.
class ScopedLibraryType {
public:
    ScopedLibraryType(const std::string &naam, std::int32_t nCond, double dExt)
    {
        auto k = std::make_unique<TKabeltype>();
        k->Naam = naam;
        k->n_cond = nCond;
        k->D_ext = dExt;
        k->A_cond = 95;
        k->Unom = 10000;
        k->Voorkeur = true;
        m_type = k.get();
        KabeltypeLibrary.push_back(std::move(k));
    }
    ~ScopedLibraryType()
    {
        std::erase_if(KabeltypeLibrary, [this](const auto &k) { return k.get() == m_type; });
    }
    ScopedLibraryType(const ScopedLibraryType &) = delete;
    ScopedLibraryType &operator=(const ScopedLibraryType &) = delete;

private:
    TKabeltype *m_type = nullptr;
};

inline std::string ReadBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace kelvo::loadtest
