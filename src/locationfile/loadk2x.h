#pragma once

// Reading the older sectioned location file versions "K2.0" (tags "K2.0B" and "K2.0"), "K2.1",
// "K2.2" and "K2.3" (tags "K2.3A" and "K2.3"). They share the layout of the current version with
// a few differences: fields more or fewer in some records, enumerated values written as numbers,
// and no week cycle in "K2.0". Locations read from them are saved in the current version.

#include "locationfile/loadk24.h"

namespace kelvo {

void LoadNetwerkK20(const TStringList &lines, TNetwerk &netwerk, TStringList &messages,
                    bool &problems, const std::string &folder = {});
void LoadNetwerkK21(const TStringList &lines, TNetwerk &netwerk, TStringList &messages,
                    bool &problems, const std::string &folder = {});
void LoadNetwerkK22(const TStringList &lines, TNetwerk &netwerk, TStringList &messages,
                    bool &problems, const std::string &folder = {});
void LoadNetwerkK23(const TStringList &lines, TNetwerk &netwerk, TStringList &messages,
                    bool &problems, const std::string &folder = {});

} // namespace kelvo
