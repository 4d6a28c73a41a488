#include "model/opties.h"

#include <filesystem>
#include <system_error>

namespace kelvo {

std::unique_ptr<TOptions> GlobalOptions;
TStringList TimedBackupFiles;
RangeArray<RangeArray<bool, 0, 499>, 1, 2> OptionPresent;

std::string AppName;
std::string AppExtension;
std::int32_t AppVersionMajor = 0;
std::int32_t AppVersionMinor = 0;
std::int32_t AppVersionRelease = 0;
std::int32_t AppVersionBuild = 0;
std::string AppVersionSuffix;
std::string AppVersionText;

TOptions DefaultOptions()
{
    TOptions o;
    o.Taal = -1;
    o.GeselecteerdKleur = 0x00FFFFFF; // white
    o.GridKleur = 0x0000FFFF;         // yellow
    static constexpr TColor kAutoKleuren[16] = {
        0x00FF0000, // blue
        0x000000FF, // red
        0x0000FFFF, // yellow
        0x00008000, // green
        0x00800000, // navy
        0x00000080, // maroon
        0x00008080, // olive
        0x00800080, // purple
        0x00808000, // teal
        0x0000FF00, // lime
        0x00FF00FF, // fuchsia
        0x00808080, // grey
        0x00FFFF00, // aqua
        0x00A4A0A0, // medium grey
        0x00C0DCC0, // money green
        0x00C0C0C0, // silver
    };
    for (int i = 0; i < 16; ++i)
        o.AutoKleuren[i] = kAutoKleuren[i];
    o.FijnRaster = false;
    o.GrofRaster = true;
    o.BackupInterval = 0;
    o.KopieGrootte = 2500;
    o.Plot_MargeBoven = 2.0;
    o.Plot_MargeOnder = 2.0;
    o.Plot_MargeLinks = 2.0;
    o.Plot_MargeRechts = 2.0;
    o.Plot_BinnenMarge = 5;
    o.Plot_KleurMode = 0;
    o.Plot_Footer = true;
    o.Plot_Footer_Breedte = 100;
    o.Plot_Footer_BreedteOpHoogte = 20;
    static constexpr std::int32_t kInhoud[5] = {1, 6, 8, 10, 14};
    for (int i = 1; i <= 5; ++i) {
        o.Plot_Footer_Item_Breedte[i] = 20;
        o.Plot_Footer_Item_Inhoud[i] = kInhoud[i - 1];
        o.Plot_Footer_Item_TekstGrootte[i] = 10;
    }
    o.Calc = DefaultCalculationOptions();
    return o;
}

void CreateDefaultOptions()
{
    GlobalOptions = std::make_unique<TOptions>(DefaultOptions());
}

void CopyOptions(const TOptions &source, TOptions &target)
{
    if (&source == &target)
        return;
    const bool geenSetFile = target.GeenSetFile;
    target = source;
    target.GeenSetFile = geenSetFile;
}

void FreeOptions()
{
    GlobalOptions.reset();
}

std::string BuildAppVersionText(std::int32_t major, std::int32_t minor, std::int32_t release,
                                std::int32_t build, std::string_view suffix)
{
    std::string s = std::to_string(major) + "." + std::to_string(minor);
    if (release > 0 || build > 0)
        s += "." + std::to_string(release);
    if (build > 0)
        s += "." + std::to_string(build);
    s += suffix;
    return s;
}

void DeleteTimedBackupFiles()
{
    for (const std::string &name : TimedBackupFiles) {
        std::error_code ec;
        std::filesystem::remove(name, ec);
    }
    TimedBackupFiles.clear();
}

namespace {

// Start and end of the module: the options get their defaults and the program its identity
// before anything else uses them.
struct OptiesModule {
    OptiesModule()
    {
        CreateDefaultOptions();
        TimedBackupFiles.clear();
        AppName = "Kelvo";
        AppExtension = ".kln";
        AppVersionMajor = 2;
        AppVersionMinor = 6;
        AppVersionRelease = 2;
        AppVersionBuild = 0;
        AppVersionSuffix.clear();
        AppVersionText = BuildAppVersionText(AppVersionMajor, AppVersionMinor, AppVersionRelease,
                                             AppVersionBuild, AppVersionSuffix);
    }
    ~OptiesModule()
    {
        FreeOptions();
        TimedBackupFiles.clear();
        AppName.clear();
        AppExtension.clear();
        AppVersionSuffix.clear();
        AppVersionText.clear();
    }
};

const OptiesModule theOptiesModule;

} // namespace

} // namespace kelvo
