#pragma once

// Counting the objects of a location: the numbered lists that carry a Deleted flag, and the
// placeable objects by state mode and sheet together with how many of them are selected.
// Every count is an out argument that starts at 0.

#include "model/statemode.h"

#include <cstdint>

namespace kelvo {

struct TBuisbank;
struct TNetwerk;
struct TSheet;
struct TTak;

// Entries whose Deleted flag is false.
void CountSheets(const TNetwerk &netwerk, std::int32_t &count);
void CountSelecties(const TNetwerk &netwerk, std::int32_t &count);
void CountGedragingen(const TNetwerk &netwerk, std::int32_t &count);
void CountGroeien(const TNetwerk &netwerk, std::int32_t &count);
void CountPatronen(const TNetwerk &netwerk, std::int32_t &count);

// The branches whose kind is in the set and that meet the mode for the sheet. selectedCount
// counts those of them that are selected; selectedTak is the selected one when exactly one is,
// and null otherwise.
void CountTakken(const TNetwerk &netwerk, const TSheet *sheet, std::uint8_t mode,
                 TTakSoortSet takSoorten, std::int32_t &count, std::int32_t &selectedCount,
                 TTak *&selectedTak);
void CountTeksten(const TNetwerk &netwerk, const TSheet *sheet, std::uint8_t mode,
                  std::int32_t &count, std::int32_t &selectedCount);
void CountBuisbanken(const TNetwerk &netwerk, const TSheet *sheet, std::uint8_t mode,
                     std::int32_t &count, std::int32_t &selectedCount,
                     TBuisbank *&selectedBuisbank);
void CountLegendas(const TNetwerk &netwerk, const TSheet *sheet, std::uint8_t mode,
                   std::int32_t &count, std::int32_t &selectedCount);

// The same for the objects that are not deleted, whatever their sheet.
void CountLiveTakken(const TNetwerk &netwerk, TTakSoortSet takSoorten, std::int32_t &count,
                     std::int32_t &selectedCount);
void CountLiveTeksten(const TNetwerk &netwerk, std::int32_t &count, std::int32_t &selectedCount);
void CountLiveLegendas(const TNetwerk &netwerk, std::int32_t &count, std::int32_t &selectedCount);

} // namespace kelvo
