#include "locationfile/loadk2x.h"

namespace kelvo {

void LoadNetwerkK20(const TStringList &lines, TNetwerk &netwerk, TStringList &messages,
                    bool &problems, const std::string &folder)
{
    LoadNetwerkK2(K2Versie::K20, lines, netwerk, messages, problems, folder);
}

void LoadNetwerkK21(const TStringList &lines, TNetwerk &netwerk, TStringList &messages,
                    bool &problems, const std::string &folder)
{
    LoadNetwerkK2(K2Versie::K21, lines, netwerk, messages, problems, folder);
}

void LoadNetwerkK22(const TStringList &lines, TNetwerk &netwerk, TStringList &messages,
                    bool &problems, const std::string &folder)
{
    LoadNetwerkK2(K2Versie::K22, lines, netwerk, messages, problems, folder);
}

void LoadNetwerkK23(const TStringList &lines, TNetwerk &netwerk, TStringList &messages,
                    bool &problems, const std::string &folder)
{
    LoadNetwerkK2(K2Versie::K23, lines, netwerk, messages, problems, folder);
}

} // namespace kelvo
