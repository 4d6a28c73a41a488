/*
 * Keeps the ribbon's commands in a fixed compile-time table and answers queries on it by id or by
 * name. For the ribbon itself the same data takes a second path: registration copies a table into
 * an owned list under an application name and stores that list in a process-wide registry, where a
 * lookup by name finds it and hands out a read-only pointer. The registry is the only mutable
 * state shared here, and a mutex guards it. Registration has to come before the lookup, which
 * otherwise finds nothing; direct queries on the table need no such order.
 */
#include "ribbon/ribboncommands.h"

#include "base/utils.h"
#include "base/vertaal.h"

#include <array>
#include <mutex>

namespace kelvo {

namespace {

// clang-format off
constexpr std::array Table{
    RibbonCommandDef{"CmdTabStart", 2, VERTAAL_NOOP("Ribbon", "Start"), ""},
    RibbonCommandDef{"CmdTabInvoegen", 3, VERTAAL_NOOP("Ribbon", "Invoegen"), ""},
    RibbonCommandDef{"CmdTabBerekenen", 4, VERTAAL_NOOP("Ribbon", "Berekenen"), ""},
    RibbonCommandDef{"CmdTabBeeld", 5, VERTAAL_NOOP("Ribbon", "Beeld"), ""},
    RibbonCommandDef{"CmdTabExtra", 6, VERTAAL_NOOP("Ribbon", "Extra"), ""},
    RibbonCommandDef{"CmdGroupKlembord", 7, VERTAAL_NOOP("Ribbon", "Klembord"), ""},
    RibbonCommandDef{"CmdGroupMagazijn", 8, VERTAAL_NOOP("Ribbon", "Magazijn"), ""},
    RibbonCommandDef{"CmdGroupPresentatie", 9, VERTAAL_NOOP("Ribbon", "Presentatie"), ""},
    RibbonCommandDef{"CmdGroupBewerken", 10, VERTAAL_NOOP("Ribbon", "Bewerken"), ""},
    RibbonCommandDef{"CmdGroupSelecteren", 11, VERTAAL_NOOP("Ribbon", "Selecteren"), ""},
    RibbonCommandDef{"CmdGroupGeheugenselectie", 12, VERTAAL_NOOP("Ribbon", "Geheugen"), ""},
    RibbonCommandDef{"CmdGroupTijd", 13, VERTAAL_NOOP("Ribbon", "Tijd"), ""},
    RibbonCommandDef{"CmdGroupTakken", 14, VERTAAL_NOOP("Ribbon", "Componenten"), ""},
    RibbonCommandDef{"CmdGroupIllustraties", 15, VERTAAL_NOOP("Ribbon", "Illustraties"), ""},
    RibbonCommandDef{"CmdGroupTrends", 16, VERTAAL_NOOP("Ribbon", "Trends"), ""},
    RibbonCommandDef{"CmdGroupDiversen", 17, VERTAAL_NOOP("Ribbon", "Diversen"), ""},
    RibbonCommandDef{"CmdGroupSnel", 18, VERTAAL_NOOP("Ribbon", "Snel"), ""},
    RibbonCommandDef{"CmdGroupResultaten", 19, VERTAAL_NOOP("Ribbon", "Resultaten"), ""},
    RibbonCommandDef{"CmdGroupZoomen", 20, VERTAAL_NOOP("Ribbon", "In-/uitzoomen"), ""},
    RibbonCommandDef{"CmdGroupEditmode", 21, VERTAAL_NOOP("Ribbon", "Weergave in Edit mode"), ""},
    RibbonCommandDef{"CmdGroupResultmode", 22, VERTAAL_NOOP("Ribbon", "Weergave in Result mode"), ""},
    RibbonCommandDef{"CmdGroupMode", 23, VERTAAL_NOOP("Ribbon", "Mode"), ""},
    RibbonCommandDef{"CmdGroupView", 24, VERTAAL_NOOP("Ribbon", "View"), ""},
    RibbonCommandDef{"CmdGroupVenster", 25, VERTAAL_NOOP("Ribbon", "Venster"), ""},
    RibbonCommandDef{"CmdGroupVergelijken", 26, VERTAAL_NOOP("Ribbon", "Vergelijken"), ""},
    RibbonCommandDef{"CmdGroupGegevens", 27, VERTAAL_NOOP("Ribbon", "Gegevens"), ""},
    RibbonCommandDef{"CmdGroupDefinities", 28, VERTAAL_NOOP("Ribbon", "Definities"), ""},
    RibbonCommandDef{"CmdGroupTools", 29, VERTAAL_NOOP("Ribbon", "Tools"), ""},
    RibbonCommandDef{"CmdGroupMacro", 30, VERTAAL_NOOP("Ribbon", "Macro"), ""},
    RibbonCommandDef{"CmdHelp", 31, VERTAAL_NOOP("Ribbon", "Help"), ""},
    RibbonCommandDef{"CmdRecent", 32, VERTAAL_NOOP("Ribbon", "Onlangs geopende locaties"), ""},
    RibbonCommandDef{"CmdNew", 33, VERTAAL_NOOP("Ribbon", "Nieuw"), ""},
    RibbonCommandDef{"CmdOpen", 34, VERTAAL_NOOP("Ribbon", "Openen"), ""},
    RibbonCommandDef{"CmdSave", 35, VERTAAL_NOOP("Ribbon", "Opslaan"), ""},
    RibbonCommandDef{"CmdSaveAs", 36, VERTAAL_NOOP("Ribbon", "Opslaan als"), ""},
    RibbonCommandDef{"CmdPrint", 37, VERTAAL_NOOP("Ribbon", "Afdrukken"), ""},
    RibbonCommandDef{"CmdPrepare", 38, VERTAAL_NOOP("Ribbon", "Voorbereiden"), ""},
    RibbonCommandDef{"CmdClose", 39, VERTAAL_NOOP("Ribbon", "Sluiten"), ""},
    RibbonCommandDef{"CmdInfo", 40, VERTAAL_NOOP("Ribbon", "Info"), ""},
    RibbonCommandDef{"CmdOpties", 41, VERTAAL_NOOP("Ribbon", "Opties"), ""},
    RibbonCommandDef{"CmdExit", 42, VERTAAL_NOOP("Ribbon", "Afsluiten"), ""},
    RibbonCommandDef{"CmdInformatie", 43, VERTAAL_NOOP("Ribbon", "Informatie"), ""},
    RibbonCommandDef{"CmdProperties", 44, VERTAAL_NOOP("Ribbon", "Eigenschappen"), ""},
    RibbonCommandDef{"CmdComment", 45, VERTAAL_NOOP("Ribbon", "Commentaar"), ""},
    RibbonCommandDef{"CmdHyperlinks", 46, VERTAAL_NOOP("Ribbon", "Hyperlinks"), ""},
    RibbonCommandDef{"CmdVariabelen", 47, VERTAAL_NOOP("Ribbon", "Variabelen"), ""},
    RibbonCommandDef{"CmdControle", 48, VERTAAL_NOOP("Ribbon", "Controle"), ""},
    RibbonCommandDef{"CmdPrintpreview", 49, VERTAAL_NOOP("Ribbon", "Afdrukvoorbeeld"), ""},
    RibbonCommandDef{"CmdPrintscreen", 50, VERTAAL_NOOP("Ribbon", "Scherm afdrukken"), ""},
    RibbonCommandDef{"CmdPDF", 51, VERTAAL_NOOP("Ribbon", "PDF"), ""},
    RibbonCommandDef{"CmdReport", 52, VERTAAL_NOOP("Ribbon", "Rapporteren"), ""},
    RibbonCommandDef{"CmdTrvHomepage", 53, VERTAAL_NOOP("Ribbon", "Tarvenor homepage"), ""},
    RibbonCommandDef{"CmdZelmarOnline", 54, VERTAAL_NOOP("Ribbon", "Orlena Online"), ""},
    RibbonCommandDef{"CmdZelmarCompany", 55, VERTAAL_NOOP("Ribbon", "Orlena Company"), ""},
    RibbonCommandDef{"CmdGroupPropertiesAndSo", 56, VERTAAL_NOOP("Ribbon", "Eigenschappen en dat soort dingen"), ""},
    RibbonCommandDef{"CmdGroupPrintNetwork", 57, VERTAAL_NOOP("Ribbon", "De locatie afdrukken (na voorbeeld)"), ""},
    RibbonCommandDef{"CmdPaste", 58, VERTAAL_NOOP("Ribbon", "Plakken"), ""},
    RibbonCommandDef{"CmdPasteSpecial", 59, VERTAAL_NOOP("Ribbon", "Plakken speciaal"), ""},
    RibbonCommandDef{"CmdCut", 60, VERTAAL_NOOP("Ribbon", "Knippen"), ""},
    RibbonCommandDef{"CmdCopy", 61, VERTAAL_NOOP("Ribbon", "Kopiëren"), ""},
    RibbonCommandDef{"CmdOmtrek", 62, VERTAAL_NOOP("Ribbon", "Omtrek"), ""},
    RibbonCommandDef{"CmdGrootte", 63, VERTAAL_NOOP("Ribbon", "Grootte"), ""},
    RibbonCommandDef{"CmdTekst", 64, VERTAAL_NOOP("Ribbon", "Tekst"), ""},
    RibbonCommandDef{"CmdDelete", 65, VERTAAL_NOOP("Ribbon", "Verwijderen"), ""},
    RibbonCommandDef{"CmdDelGeselecteerd", 66, VERTAAL_NOOP("Ribbon", "Geselecteerd"), ""},
    RibbonCommandDef{"CmdDelBlad", 67, VERTAAL_NOOP("Ribbon", "Blad"), ""},
    RibbonCommandDef{"CmdDelBelastingsgedrag", 68, VERTAAL_NOOP("Ribbon", "Belastingsgedrag"), ""},
    RibbonCommandDef{"CmdDelBelastinggroei", 69, VERTAAL_NOOP("Ribbon", "Belastinggroei"), ""},
    RibbonCommandDef{"CmdDelProfiel", 70, VERTAAL_NOOP("Ribbon", "Profiel"), ""},
    RibbonCommandDef{"CmdDelSelectie", 71, VERTAAL_NOOP("Ribbon", "Selectie"), ""},
    RibbonCommandDef{"CmdDelBijzonderheid", 72, VERTAAL_NOOP("Ribbon", "Bijzonderheid"), ""},
    RibbonCommandDef{"CmdEdParameters", 73, VERTAAL_NOOP("Ribbon", "Parameters"), ""},
    RibbonCommandDef{"CmdEdBlad", 74, VERTAAL_NOOP("Ribbon", "Blad"), ""},
    RibbonCommandDef{"CmdEdSelectie", 75, VERTAAL_NOOP("Ribbon", "Selectie"), ""},
    RibbonCommandDef{"CmdEdTypenUpdaten", 76, VERTAAL_NOOP("Ribbon", "Typen updaten"), ""},
    RibbonCommandDef{"CmdEdTrends", 77, VERTAAL_NOOP("Ribbon", "Trends"), ""},
    RibbonCommandDef{"CmdEdBelastinggedrag", 78, VERTAAL_NOOP("Ribbon", "Belastingsgedrag"), ""},
    RibbonCommandDef{"CmdEdBelastinggroei", 79, VERTAAL_NOOP("Ribbon", "Belastinggroei"), ""},
    RibbonCommandDef{"CmdEdProfiel", 80, VERTAAL_NOOP("Ribbon", "Profiel"), ""},
    RibbonCommandDef{"CmdEdGrafisch", 81, VERTAAL_NOOP("Ribbon", "Grafisch"), ""},
    RibbonCommandDef{"CmdEdHerplaatsen", 82, VERTAAL_NOOP("Ribbon", "Herplaatsen"), ""},
    RibbonCommandDef{"CmdEdHerplObjecttekst", 83, VERTAAL_NOOP("Ribbon", "Objecttekst"), ""},
    RibbonCommandDef{"CmdEdSpeciaal", 84, VERTAAL_NOOP("Ribbon", "Speciaal"), ""},
    RibbonCommandDef{"CmdEdOmgeving", 85, VERTAAL_NOOP("Ribbon", "Omgeving"), ""},
    RibbonCommandDef{"CmdEdCollectief", 86, VERTAAL_NOOP("Ribbon", "Collectief"), ""},
    RibbonCommandDef{"CmdEdColTak", 87, VERTAAL_NOOP("Ribbon", "Tak"), ""},
    RibbonCommandDef{"CmdSelObject", 88, VERTAAL_NOOP("Ribbon", "Object"), ""},
    RibbonCommandDef{"CmdSelObjectNiet", 89, VERTAAL_NOOP("Ribbon", "Object niet"), ""},
    RibbonCommandDef{"CmdSelZoeken", 90, VERTAAL_NOOP("Ribbon", "Zoeken"), ""},
    RibbonCommandDef{"CmdSelBijzonderheid", 91, VERTAAL_NOOP("Ribbon", "Bijzonderheid"), ""},
    RibbonCommandDef{"CmdSelNotitie", 92, VERTAAL_NOOP("Ribbon", "Notitie"), ""},
    RibbonCommandDef{"CmdSelType", 93, VERTAAL_NOOP("Ribbon", "Type"), ""},
    RibbonCommandDef{"CmdSelGeavanceerd", 94, VERTAAL_NOOP("Ribbon", "Geavanceerd"), ""},
    RibbonCommandDef{"CmdSelSpeciaal", 95, VERTAAL_NOOP("Ribbon", "Speciaal"), ""},
    RibbonCommandDef{"CmdSelVorig", 96, VERTAAL_NOOP("Ribbon", "Vorig"), ""},
    RibbonCommandDef{"CmdSelInverse", 97, VERTAAL_NOOP("Ribbon", "Inverse"), ""},
    RibbonCommandDef{"CmdSelAlles", 98, VERTAAL_NOOP("Ribbon", "Alles"), ""},
    RibbonCommandDef{"CmdSelSpecRevisie", 99, VERTAAL_NOOP("Ribbon", "Revisie"), ""},
    RibbonCommandDef{"CmdSelSpecETHz", 100, VERTAAL_NOOP("Ribbon", "0,1 Hz-meting"), ""},
    RibbonCommandDef{"CmdSelSpecAfbeelding", 101, VERTAAL_NOOP("Ribbon", "Met afbeelding"), ""},
    RibbonCommandDef{"CmdMemSelAdd", 102, VERTAAL_NOOP("Ribbon", "S+"), ""},
    RibbonCommandDef{"CmdMemSelSubstract", 103, VERTAAL_NOOP("Ribbon", "S-"), ""},
    RibbonCommandDef{"CmdMemSelRecall", 104, VERTAAL_NOOP("Ribbon", "SR"), ""},
    RibbonCommandDef{"CmdMemSelClear", 105, VERTAAL_NOOP("Ribbon", "SC"), ""},
    RibbonCommandDef{"CmdJaar", 106, VERTAAL_NOOP("Ribbon", "Jaar"), ""},
    RibbonCommandDef{"CmdVarDatum", 107, VERTAAL_NOOP("Ribbon", "Variabele datum"), ""},
    RibbonCommandDef{"CmdNewCircuit", 108, VERTAAL_NOOP("Ribbon", "Circuit"), ""},
    RibbonCommandDef{"CmdNewWarmtebron", 109, VERTAAL_NOOP("Ribbon", "Warmtebron"), ""},
    RibbonCommandDef{"CmdNewTekst", 110, VERTAAL_NOOP("Ribbon", "Tekst"), ""},
    RibbonCommandDef{"CmdNewBuisbank", 111, VERTAAL_NOOP("Ribbon", "Buisbank"), ""},
    RibbonCommandDef{"CmdNewLegenda", 112, VERTAAL_NOOP("Ribbon", "Legenda"), ""},
    RibbonCommandDef{"CmdNewBelastinggedrag", 113, VERTAAL_NOOP("Ribbon", "Belastingsgedrag"), ""},
    RibbonCommandDef{"CmdNewBelastinggroei", 114, VERTAAL_NOOP("Ribbon", "Belastinggroei"), ""},
    RibbonCommandDef{"CmdNewProfiel", 115, VERTAAL_NOOP("Ribbon", "Profiel"), ""},
    RibbonCommandDef{"CmdNewBlad", 116, VERTAAL_NOOP("Ribbon", "Blad"), ""},
    RibbonCommandDef{"CmdNewSelectie", 117, VERTAAL_NOOP("Ribbon", "Selectie"), ""},
    RibbonCommandDef{"CmdWindowVerticaal", 118, VERTAAL_NOOP("Ribbon", "Verticaal"), ""},
    RibbonCommandDef{"CmdWindowHorizontaal", 119, VERTAAL_NOOP("Ribbon", "Horizontaal"), ""},
    RibbonCommandDef{"CmdWindowCascade", 120, VERTAAL_NOOP("Ribbon", "Cascade"), ""},
    RibbonCommandDef{"CmdWindowAnderNetwerk", 121, VERTAAL_NOOP("Ribbon", "Andere locatie"), ""},
    RibbonCommandDef{"CmdCalcSnel", 122, VERTAAL_NOOP("Ribbon", "Snel"), ""},
    RibbonCommandDef{"CmdCalcTemperatuur", 123, VERTAAL_NOOP("Ribbon", "Temperatuur"), ""},
    RibbonCommandDef{"CmdCalcStroom", 124, VERTAAL_NOOP("Ribbon", "Maximale stroom"), ""},
    RibbonCommandDef{"CmdCalcHeatmap", 212, VERTAAL_NOOP("Ribbon", "Heatmap"), ""},
    RibbonCommandDef{"CmdCalcHeatmapGradient", 125, VERTAAL_NOOP("Ribbon", "Heatmap - gradient"), ""},
    RibbonCommandDef{"CmdCalcHeatmapBand", 126, VERTAAL_NOOP("Ribbon", "Heatmap - band"), ""},
    RibbonCommandDef{"CmdCalcDagcyclus", 127, VERTAAL_NOOP("Ribbon", "Dagcyclus"), ""},
    RibbonCommandDef{"CmdCalcNoodstroom", 128, VERTAAL_NOOP("Ribbon", "Noodstroom"), ""},
    RibbonCommandDef{"CmdCalcStapbelasting", 211, VERTAAL_NOOP("Ribbon", "Stapbelasting"), ""},
    RibbonCommandDef{"CmdResultOverzicht", 129, VERTAAL_NOOP("Ribbon", "Overzicht"), ""},
    RibbonCommandDef{"CmdResultDetails", 130, VERTAAL_NOOP("Ribbon", "Details"), ""},
    RibbonCommandDef{"CmdResultGrafiek", 131, VERTAAL_NOOP("Ribbon", "Grafiek"), ""},
    RibbonCommandDef{"CmdResultDetailgrafiek", 132, VERTAAL_NOOP("Ribbon", "Detailgrafiek"), ""},
    RibbonCommandDef{"CmdResultOnthouden", 133, VERTAAL_NOOP("Ribbon", "Onthouden"), ""},
    RibbonCommandDef{"CmdResultExporteren", 134, VERTAAL_NOOP("Ribbon", "Exporteren"), ""},
    RibbonCommandDef{"CmdResultOvernemen", 135, VERTAAL_NOOP("Ribbon", "Overnemen"), ""},
    RibbonCommandDef{"CmdZoomIn", 136, VERTAAL_NOOP("Ribbon", "Inzoomen"), ""},
    RibbonCommandDef{"CmdZoomOut", 137, VERTAAL_NOOP("Ribbon", "Uitzoomen"), ""},
    RibbonCommandDef{"CmdZoomNetwerk", 138, VERTAAL_NOOP("Ribbon", "Zoom hele locatie"), ""},
    RibbonCommandDef{"CmdZoomSelected", 139, VERTAAL_NOOP("Ribbon", "Zoom geselecteerd"), ""},
    RibbonCommandDef{"CmdZoomRect", 140, VERTAAL_NOOP("Ribbon", "Zoom rechthoek"), ""},
    RibbonCommandDef{"CmdZoomVorig", 141, VERTAAL_NOOP("Ribbon", "Zoom vorig"), ""},
    RibbonCommandDef{"CmdImport", 142, VERTAAL_NOOP("Ribbon", "Importeren"), ""},
    RibbonCommandDef{"CmdExport", 143, VERTAAL_NOOP("Ribbon", "Exporteren"), ""},
    RibbonCommandDef{"CmdKabeltypeEditor", 144, VERTAAL_NOOP("Ribbon", "Kabeltype-editor"), ""},
    RibbonCommandDef{"CmdDefTypeViewer", 145, VERTAAL_NOOP("Ribbon", "Type-viewer"), ""},
    RibbonCommandDef{"CmdDefViews", 146, VERTAAL_NOOP("Ribbon", "Views"), ""},
    RibbonCommandDef{"CmdDefRapporten", 147, VERTAAL_NOOP("Ribbon", "Rapporten"), ""},
    RibbonCommandDef{"CmdMacroEditor", 148, VERTAAL_NOOP("Ribbon", "Editor"), ""},
    RibbonCommandDef{"CmdView", 149, VERTAAL_NOOP("Ribbon", "View"), ""},
    RibbonCommandDef{"CmdModeEdit", 150, VERTAAL_NOOP("Ribbon", "Edit"), ""},
    RibbonCommandDef{"CmdModeResult", 151, VERTAAL_NOOP("Ribbon", "Result"), ""},
    RibbonCommandDef{"CmdModeResultQAT", 152, VERTAAL_NOOP("Ribbon", "Result"), ""},
    RibbonCommandDef{"CmdViewTijd", 153, VERTAAL_NOOP("Ribbon", "Tijdstip"), ""},
    RibbonCommandDef{"CmdViewTijdBereik", 154, VERTAAL_NOOP("Ribbon", "Bereik"), ""},
    RibbonCommandDef{"CmdViewTijdVolgende", 155, VERTAAL_NOOP("Ribbon", "Volgende"), ""},
    RibbonCommandDef{"CmdViewTijdVorige", 156, VERTAAL_NOOP("Ribbon", "Vorige"), ""},
    RibbonCommandDef{"CmdViewTijdSelect", 157, VERTAAL_NOOP("Ribbon", "Selecteren"), ""},
    RibbonCommandDef{"CmdCalcMacro", 158, VERTAAL_NOOP("Ribbon", "Macro"), ""},
    RibbonCommandDef{"CmdUndo", 159, VERTAAL_NOOP("Ribbon", "Ongedaan maken"), ""},
    RibbonCommandDef{"CmdRedo", 160, VERTAAL_NOOP("Ribbon", "Opnieuw"), ""},
    RibbonCommandDef{"CmdQAT", 161, "", ""},
    RibbonCommandDef{"CmdWindowClose", 162, VERTAAL_NOOP("Ribbon", "Sluiten"), ""},
    RibbonCommandDef{"CmdZoomSelectedVolgendBlad", 163, VERTAAL_NOOP("Ribbon", "Alle geselecteerde objecten op volgende blad"), ""},
    RibbonCommandDef{"CmdZoomSelectedBlad", 164, VERTAAL_NOOP("Ribbon", "Alle geselecteerde objecten op dit blad"), ""},
    RibbonCommandDef{"CmdZoomOneSelectedBlad", 165, VERTAAL_NOOP("Ribbon", "Volgend geselecteerde object op dit blad"), ""},
    RibbonCommandDef{"CmdSendEmail", 166, VERTAAL_NOOP("Ribbon", "Per e-mail"), VERTAAL_NOOP("Ribbon", "Met het e-mailprogramma")},
    RibbonCommandDef{"CmdSendFTP", 167, VERTAAL_NOOP("Ribbon", "Met FTP"), ""},
    RibbonCommandDef{"CmdSend", 168, VERTAAL_NOOP("Ribbon", "Verzenden"), ""},
    RibbonCommandDef{"CmdGroupSend", 169, VERTAAL_NOOP("Ribbon", "De locatie verzenden"), ""},
    RibbonCommandDef{"CmdSubRedo", 170, VERTAAL_NOOP("Ribbon", "Opnieuw"), ""},
    RibbonCommandDef{"CmdRedo0", 171, "", ""},
    RibbonCommandDef{"CmdRedo1", 172, "", ""},
    RibbonCommandDef{"CmdRedo2", 173, "", ""},
    RibbonCommandDef{"CmdRedo3", 174, "", ""},
    RibbonCommandDef{"CmdRedo4", 175, "", ""},
    RibbonCommandDef{"CmdRedo5", 176, "", ""},
    RibbonCommandDef{"CmdRedo6", 177, "", ""},
    RibbonCommandDef{"CmdRedo7", 178, "", ""},
    RibbonCommandDef{"CmdRedo8", 179, "", ""},
    RibbonCommandDef{"CmdSubUndo", 180, VERTAAL_NOOP("Ribbon", "Ongedaan maken"), ""},
    RibbonCommandDef{"CmdUndo0", 181, "", ""},
    RibbonCommandDef{"CmdUndo1", 182, "", ""},
    RibbonCommandDef{"CmdUndo2", 183, "", ""},
    RibbonCommandDef{"CmdUndo3", 184, "", ""},
    RibbonCommandDef{"CmdUndo4", 185, "", ""},
    RibbonCommandDef{"CmdUndo5", 186, "", ""},
    RibbonCommandDef{"CmdUndo6", 187, "", ""},
    RibbonCommandDef{"CmdUndo7", 188, "", ""},
    RibbonCommandDef{"CmdUndo8", 189, "", ""},
    RibbonCommandDef{"CmdSubNetwerkVergelijken", 190, VERTAAL_NOOP("Ribbon", "Vergelijken met locatie"), ""},
    RibbonCommandDef{"CmdNetwerkVergelijken1", 191, "", ""},
    RibbonCommandDef{"CmdNetwerkVergelijken2", 192, "", ""},
    RibbonCommandDef{"CmdNetwerkVergelijken3", 193, "", ""},
    RibbonCommandDef{"CmdNetwerkVergelijken4", 194, "", ""},
    RibbonCommandDef{"CmdNetwerkVergelijken5", 195, "", ""},
    RibbonCommandDef{"CmdSubNetwerkOvernemen", 196, VERTAAL_NOOP("Ribbon", "Overnemen uit locatie"), ""},
    RibbonCommandDef{"CmdNetwerkOvernemen1", 197, "", ""},
    RibbonCommandDef{"CmdNetwerkOvernemen2", 198, "", ""},
    RibbonCommandDef{"CmdNetwerkOvernemen3", 199, "", ""},
    RibbonCommandDef{"CmdNetwerkOvernemen4", 200, "", ""},
    RibbonCommandDef{"CmdNetwerkOvernemen5", 201, "", ""},
    RibbonCommandDef{"CmdSubNetwerkToevoegen", 202, VERTAAL_NOOP("Ribbon", "Toevoegen van locatie"), ""},
    RibbonCommandDef{"CmdNetwerkToevoegen1", 203, "", ""},
    RibbonCommandDef{"CmdNetwerkToevoegen2", 204, "", ""},
    RibbonCommandDef{"CmdNetwerkToevoegen3", 205, "", ""},
    RibbonCommandDef{"CmdNetwerkToevoegen4", 206, "", ""},
    RibbonCommandDef{"CmdNetwerkToevoegen5", 207, "", ""},
    RibbonCommandDef{"CmdAnderNetwerk1", 208, "", ""},
    RibbonCommandDef{"CmdAnderNetwerk2", 209, "", ""},
    RibbonCommandDef{"CmdAnderNetwerk3", 210, "", ""},
    RibbonCommandDef{"CmdAnderNetwerk4", 213, "", ""},
    RibbonCommandDef{"CmdAnderNetwerk5", 216, "", ""},
    RibbonCommandDef{"CmdGroupBasisBerekeningen", 217, VERTAAL_NOOP("Ribbon", "Basis"), ""},
    RibbonCommandDef{"CmdGroupExtendedBerekeningen", 218, VERTAAL_NOOP("Ribbon", "Extended"), ""},
    RibbonCommandDef{"CmdGroupDiverseBerekeningen", 219, VERTAAL_NOOP("Ribbon", "Diversen"), ""},
    RibbonCommandDef{"CmdEdStore", 221, VERTAAL_NOOP("Ribbon", "Opslaan"), ""},
    RibbonCommandDef{"CmdEdRestore", 222, VERTAAL_NOOP("Ribbon", "Pakken"), ""},
    RibbonCommandDef{"CmdToolTweeSchillen", 214, VERTAAL_NOOP("Ribbon", "Twee schillen"), ""},
    RibbonCommandDef{"CmdToolKruisende", 215, VERTAAL_NOOP("Ribbon", "Kruisende"), ""},
    RibbonCommandDef{"CmdCalcGevoeligheid", 220, VERTAAL_NOOP("Ribbon", "Gevoeligheid"), ""},
    RibbonCommandDef{"CmdNewMeetpunt", 223, VERTAAL_NOOP("Ribbon", "Meetpunt"), ""},
};
// clang-format on

// The lists registered in this process.
struct Registry {
    // Guards Lists; both functions that touch the vector hold it for their whole scan or
    // insertion. It does not cover the elements inside a list, which are read without it once a
    // lookup has returned. That works because a list is filled completely before it enters the
    // registry and is handed out as const afterwards.
    std::mutex Lock;
    // Held through unique_ptr so that a list keeps its address when push_back makes the vector
    // reallocate: the raw pointers given out by a lookup point at the lists, not at the vector's
    // slots. Lists are appended and not removed, so such a pointer stays good until the registry
    // is destroyed at process exit. Storing the lists by value would leave earlier pointers
    // dangling after a later registration.
    std::vector<std::unique_ptr<TRibbonMarkupElementList>> Lists;
};

// The function-local static is constructed on the first call, so registration also works from the
// initialiser of another static object, whatever the order in which source files are initialised.
// The language makes that first construction thread-safe. The registry's own mutex could not do
// so, since it is part of the object being built.
Registry &TheRegistry()
{
    static Registry registry;
    return registry;
}

} // namespace

// The span refers straight to the constant array, without a copy, so it stays valid for the whole
// run, as do the string views in the rows. The order is that of the rows and not that of the ids:
// index 122 holds id 124, index 123 holds 212 and index 124 holds 125. A caller that needs the ids
// in sequence has to sort them, as UnplacedCommandIds does.
std::span<const RibbonCommandDef> RibbonCommandTable()
{
    return Table;
}

// Scans from the front because the rows are not sorted by id, so neither a binary search nor an
// index computed from the id would work. For id 125 the row at 125 - 2 = 123 is CmdCalcHeatmap
// with id 212, and the scan finds 125 one row further on. The result points into the constant
// table, so the caller must not free it and may keep it for the whole run.
const RibbonCommandDef *FindRibbonCommand(int id)
{
    for (const RibbonCommandDef &command : Table)
        if (command.Id == id)
            return &command;
    // Ids without a row end here, 0 and 1 among them, as the lowest id in the table is 2. The
    // ribbon layout gives 0 to nodes that stand for no command, so looking up such a node's id
    // yields null and has to be tested for.
    return nullptr;
}

// Compares the symbolic name exactly, case included: "CmdSave" gives the row with id 35, "cmdsave"
// gives null. The label could not serve as the key, because labels repeat (CmdModeResult and
// CmdModeResultQAT are both "Result") and rows such as CmdUndo0 have an empty one.
const RibbonCommandDef *FindRibbonCommand(std::string_view name)
{
    for (const RibbonCommandDef &command : Table)
        if (command.Name == name)
            return &command;
    return nullptr;
}

// Stops at the first element with the id. Add does not reject duplicates, so in a list with two
// elements of the same id the earlier one wins. The return value is the only sign of success:
// after false the caller's pointer still holds whatever it held before, so it must not be read as
// a result.
bool TRibbonMarkupElementList::TryGetItem(int id, const TRibbonMarkupElement *&element) const
{
    for (const TRibbonMarkupElement &item : m_items) {
        if (item.ID == id) {
            // Points into the list's own vector, so it lasts as long as the list does and as long
            // as nothing is added to it: an Add that makes the vector grow would move the
            // elements. Lists obtained from the registry are const, so Add cannot be called
            // through them.
            element = &item;
            return true;
        }
    }
    return false;
}

// Looks at the whole list, since the order of registration says nothing about the highest id: in
// the main table 212 comes before 125. For that table the result is 223, so an array indexed
// directly by command id would need 224 slots, with 0 and 1 unused.
int TRibbonMarkupElementList::GetMaxCommandId() const
{
    // Starting at 0 lets an empty list yield 0 without a special case. It also means that a
    // negative id would not show up in the result.
    int max = 0;
    for (const TRibbonMarkupElement &item : m_items)
        max = std::max(max, item.ID);
    return max;
}

// The registry keeps ownership, so the caller borrows the pointer and must not delete it. Nothing
// is registered on demand: a call with RibbonApplicationName that comes before
// RegisterRibbonCommands gives null. The lock ends with the function, yet the result stays usable,
// because the list neither moves nor disappears while the registry exists.
const TRibbonMarkupElementList *
TRibbonMarkupElementList::LookupListByResourceName(std::string_view name)
{
    Registry &registry = TheRegistry();
    // Needed although this function only reads: a registration on another thread could be in the
    // middle of push_back, and a reallocation there would invalidate the iterators of the loop
    // below.
    std::lock_guard lock(registry.Lock);
    for (const auto &list : registry.Lists)
        if (SameTextAscii(list->ApplicationName(), name))
            return list.get();
    return nullptr;
}

// Checks and inserts under one lock, so that two threads registering the same name end up with one
// list. The first registration wins: a later call with that name returns without looking at its
// table, so rows that differ are neither merged nor replaced. An empty table is accepted and gives
// a list without elements, which a lookup still finds; callers should not take a non-null list as
// proof that it has commands.
void RegisterRibbonCommandTable(std::string_view applicationName,
                                std::span<const RibbonCommandDef> table)
{
    Registry &registry = TheRegistry();
    // Held until the function returns, while the new list is being filled. A std::mutex is not
    // recursive, so code added below must not call a lookup or another registration on the same
    // thread; that would try to take a lock the thread already holds.
    std::lock_guard lock(registry.Lock);
    // This early return is what makes a repeated registration do nothing. Without it a second call
    // would append another full copy under the same name, and lookups would still stop at the
    // first.
    for (const auto &list : registry.Lists)
        if (list->ApplicationName() == applicationName)
            return;
    // Built as a local object and added to the registry only when complete. If an allocation
    // throws halfway, the unique_ptr frees the partial list, the guard releases the mutex and the
    // registry is as it was, so a later call with this name can try again.
    auto list = std::make_unique<TRibbonMarkupElementList>(std::string(applicationName));
    // Each view is copied into a string that the element owns, so the caller's table may live
    // shorter than the registry. The order of the rows is kept, and so are empty labels and
    // descriptions. The row of CmdSave, for instance, becomes an element with ID 35, title
    // "Opslaan" and an empty description.
    for (const RibbonCommandDef &command : table)
        list->Add({std::string(command.Name), command.Id, std::string(command.Label),
                   std::string(command.Description)});
    // Ownership passes to the registry, and the local pointer is null from here on. Other threads
    // can find the list once the guard releases the lock.
    registry.Lists.push_back(std::move(list));
}

// Feeds the main table into the general registration under the name that the ribbon looks up, so
// it has to run before the ribbon loads its commands. The registered list is a copy with the same
// ids, which is why an id found through FindRibbonCommand also works with TryGetItem. Repeating
// the call costs no more than the name check.
void RegisterRibbonCommands()
{
    RegisterRibbonCommandTable(RibbonApplicationName, Table);
}

} // namespace kelvo
