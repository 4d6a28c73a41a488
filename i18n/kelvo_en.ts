<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="nl">
<context>
    <name>Actions</name>
    <message>
        <source>Openen</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Print Setup...</source>
        <translation>Print Setup...</translation>
    </message>
    <message>
        <source>Pagina instellen...</source>
        <translation>Page Setup...</translation>
    </message>
    <message>
        <source>Opties</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Afsluiten</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Opslaan</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Nieuw</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Sluiten</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Rapporteren</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Snel rapporteren</source>
        <translation>Quick report</translation>
    </message>
    <message>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>Opslaan als</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>Informatie</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Eigenschappen</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>Commentaar</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>Hyperlinks</source>
        <translation>Hyperlinks</translation>
    </message>
    <message>
        <source>Variabelen</source>
        <translation>Variables</translation>
    </message>
    <message>
        <source>Controleren</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Per e-mail</source>
        <translation>By e-mail</translation>
    </message>
    <message>
        <source>Met FTP</source>
        <translation>By FTP</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Tarvenor homepage</source>
        <translation>Tarvenor home page</translation>
    </message>
    <message>
        <source>Zelmar Online</source>
        <translation>Zelmar Online</translation>
    </message>
    <message>
        <source>Zelmar Company</source>
        <translation>Zelmar Company</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Configuratie</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>Knippen</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Kopiëren</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Plakken</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Ongedaan maken</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Geselecteerd</source>
        <translation>Selected</translation>
    </message>
    <message>
        <source>Plakken speciaal...</source>
        <translation>Paste special...</translation>
    </message>
    <message>
        <source>Opnieuw</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Blad</source>
        <translation>Sheet</translation>
    </message>
    <message>
        <source>Belastingsgedrag</source>
        <translation>Load behaviour</translation>
    </message>
    <message>
        <source>Belastinggroei</source>
        <translation>Load growth</translation>
    </message>
    <message>
        <source>Profiel</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Selectie</source>
        <translation>Selection</translation>
    </message>
    <message>
        <source>Bijzonderheid</source>
        <translation>Particular</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>Typen updaten</source>
        <translation>Update types</translation>
    </message>
    <message>
        <source>Tak</source>
        <translation>Branch</translation>
    </message>
    <message>
        <source>Omgeving</source>
        <translation>Environment</translation>
    </message>
    <message>
        <source>Objecttekst</source>
        <translation>Object text</translation>
    </message>
    <message>
        <source>Object compleet</source>
        <translation>Complete object</translation>
    </message>
    <message>
        <source>Circuit</source>
        <translation>Circuit</translation>
    </message>
    <message>
        <source>Warmtebron</source>
        <translation>Heat source</translation>
    </message>
    <message>
        <source>Meetpunt</source>
        <translation>Measuring point</translation>
    </message>
    <message>
        <source>Tekst</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Buisbank</source>
        <translation>Duct bank</translation>
    </message>
    <message>
        <source>Legenda</source>
        <translation>Legend</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>Object</translation>
    </message>
    <message>
        <source>Object niet</source>
        <translation>Not object</translation>
    </message>
    <message>
        <source>Zoeken</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Notitie</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Geavanceerd</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <source>Revisie</source>
        <translation>Revision</translation>
    </message>
    <message>
        <source>Dubbel ID</source>
        <translation>Duplicate ID</translation>
    </message>
    <message>
        <source>0,1 Hz-meting</source>
        <translation>0.1 Hz measurement</translation>
    </message>
    <message>
        <source>Met afbeelding</source>
        <translation>With picture</translation>
    </message>
    <message>
        <source>Vorig</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>Inverse</source>
        <translation>Inverse</translation>
    </message>
    <message>
        <source>Alles</source>
        <translation>All</translation>
    </message>
    <message>
        <source>S+</source>
        <translation>S+</translation>
    </message>
    <message>
        <source>S -</source>
        <translation>S -</translation>
    </message>
    <message>
        <source>SR</source>
        <translation>SR</translation>
    </message>
    <message>
        <source>SC</source>
        <translation>SC</translation>
    </message>
    <message>
        <source>Inzoomen</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Uitzoomen</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Zoom rechthoek</source>
        <translation>Zoom rectangle</translation>
    </message>
    <message>
        <source>Zoom hele locatie</source>
        <translation>Zoom whole location</translation>
    </message>
    <message>
        <source>Zoom geselecteerd</source>
        <translation>Zoom selected</translation>
    </message>
    <message>
        <source>Alle geselecteerde objecten op dit blad</source>
        <translation>All selected objects on this sheet</translation>
    </message>
    <message>
        <source>Alle geselecteerde objecten op volgende blad</source>
        <translation>All selected objects on next sheet</translation>
    </message>
    <message>
        <source>Volgende geselecteerde object op dit blad</source>
        <translation>Next selected object on this sheet</translation>
    </message>
    <message>
        <source>Bereik</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>Volgende</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Vorige</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>Selecteren</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>Laatste berekening</source>
        <translation>Last calculation</translation>
    </message>
    <message>
        <source>Temperatuur</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>Maximale stroom</source>
        <translation>Maximum current</translation>
    </message>
    <message>
        <source>Macro</source>
        <translation>Macro</translation>
    </message>
    <message>
        <source>Dagcyclus</source>
        <translation>Daily cycle</translation>
    </message>
    <message>
        <source>Noodstroom</source>
        <translation>Emergency current</translation>
    </message>
    <message>
        <source>Heatmap</source>
        <translation>Heat map</translation>
    </message>
    <message>
        <source>Heatmap - gradiënt</source>
        <translation>Heat map - gradient</translation>
    </message>
    <message>
        <source>Heatmap - band</source>
        <translation>Heat map - bands</translation>
    </message>
    <message>
        <source>Stapbelasting</source>
        <translation>Step load</translation>
    </message>
    <message>
        <source>Gevoeligheid</source>
        <translation>Sensitivity</translation>
    </message>
    <message>
        <source>Overzicht</source>
        <translation>Overview</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Grafiek</source>
        <translation>Chart</translation>
    </message>
    <message>
        <source>Detailgrafiek</source>
        <translation>Detail chart</translation>
    </message>
    <message>
        <source>Onthouden</source>
        <translation>Remember</translation>
    </message>
    <message>
        <source>Exporteren</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Overnemen</source>
        <translation>Take over</translation>
    </message>
    <message>
        <source>Excel</source>
        <translation>Excel</translation>
    </message>
    <message>
        <source>Kabeltype-editor</source>
        <translation>Cable type editor</translation>
    </message>
    <message>
        <source>Type-viewer</source>
        <translation>Type viewer</translation>
    </message>
    <message>
        <source>Views</source>
        <translation>Views</translation>
    </message>
    <message>
        <source>Rapporten</source>
        <translation>Reports</translation>
    </message>
    <message>
        <source>Editor</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>Truukje</source>
        <translation>Trick</translation>
    </message>
    <message>
        <source>Standaard</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>Toevoegen</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Twee schillen</source>
        <translation>Two zones</translation>
    </message>
    <message>
        <source>Kruisende kabels</source>
        <translation>Crossing cables</translation>
    </message>
    <message>
        <source>Cascade</source>
        <translation>Cascade</translation>
    </message>
    <message>
        <source>Horizontaal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Verticaal</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Afdrukken</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Afdrukvoorbeeld</source>
        <translation>Print preview</translation>
    </message>
    <message>
        <source>Scherm afdrukken</source>
        <translation>Print screen</translation>
    </message>
    <message>
        <source>Verwijderen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Voorbereiden</source>
        <translation>Prepare</translation>
    </message>
    <message>
        <source>Verzenden</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Trends</source>
        <translation>Trends</translation>
    </message>
    <message>
        <source>Collectief</source>
        <translation>Collective</translation>
    </message>
    <message>
        <source>Speciaal</source>
        <translation>Special</translation>
    </message>
    <message>
        <source>Representeren</source>
        <translation>Represent</translation>
    </message>
    <message>
        <source>Beveiliging</source>
        <translation>Protection</translation>
    </message>
    <message>
        <source>Vergelijken met locatie</source>
        <translation>Compare with location</translation>
    </message>
    <message>
        <source>Overnemen uit locatie</source>
        <translation>Take over from location</translation>
    </message>
    <message>
        <source>Toevoegen van locatie</source>
        <translation>Add from location</translation>
    </message>
</context>
<context>
    <name>Attributen</name>
    <message>
        <source>ja</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>nee</source>
        <translation>no</translation>
    </message>
    <message>
        <source>Nummer</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Naam</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Bijzonderheden</source>
        <translation>Particulars</translation>
    </message>
    <message>
        <source>Bijzonderheden per kenmerk</source>
        <translation>Particulars per key</translation>
    </message>
    <message>
        <source>Notitie</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Selectie(s)</source>
        <translation>Selection(s)</translation>
    </message>
    <message>
        <source>Diepte</source>
        <translation>Depth</translation>
    </message>
    <message>
        <source>Maximale geleidertemperatuur</source>
        <translation>Maximum conductor temperature</translation>
    </message>
    <message>
        <source>Fasevolgorde</source>
        <translation>Phase sequence</translation>
    </message>
    <message>
        <source>Aardschermverbinding</source>
        <translation>Screen bonding</translation>
    </message>
    <message>
        <source>Luchtconfiguratie</source>
        <translation>Configuration in air</translation>
    </message>
    <message>
        <source>Grondformatie</source>
        <translation>Ground formation</translation>
    </message>
    <message>
        <source>Kabelafstand</source>
        <translation>Cable distance</translation>
    </message>
    <message>
        <source>In buis</source>
        <translation>In duct</translation>
    </message>
    <message>
        <source>Alle kabels in één buis</source>
        <translation>All cables in one duct</translation>
    </message>
    <message>
        <source>Buismateriaal</source>
        <translation>Duct material</translation>
    </message>
    <message>
        <source>Buisbinnendiameter</source>
        <translation>Duct inner diameter</translation>
    </message>
    <message>
        <source>Buisbuitendiameter</source>
        <translation>Duct outer diameter</translation>
    </message>
    <message>
        <source>Stroom</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>Stroom vergrendelen</source>
        <translation>Lock current</translation>
    </message>
    <message>
        <source>Kabeltype</source>
        <translation>Cable type</translation>
    </message>
    <message>
        <source>Typenaam</source>
        <translation>Type name</translation>
    </message>
    <message>
        <source>Unom</source>
        <translation>Unom</translation>
    </message>
    <message>
        <source>Aantal geleiders</source>
        <translation>Number of conductors</translation>
    </message>
    <message>
        <source>Vorm van de geleider</source>
        <translation>Conductor shape</translation>
    </message>
    <message>
        <source>Opbouw van de geleider</source>
        <translation>Conductor construction</translation>
    </message>
    <message>
        <source>Materiaal van de geleider</source>
        <translation>Conductor material</translation>
    </message>
    <message>
        <source>Materiaal van de isolatie</source>
        <translation>Insulation material</translation>
    </message>
    <message>
        <source>Materiaal van het scherm</source>
        <translation>Screen material</translation>
    </message>
    <message>
        <source>Materiaal van de afscherming</source>
        <translation>Sheath material</translation>
    </message>
    <message>
        <source>Soort afscherming</source>
        <translation>Sheath type</translation>
    </message>
    <message>
        <source>Materiaal van de bedding</source>
        <translation>Bedding material</translation>
    </message>
    <message>
        <source>Materiaal van de armering</source>
        <translation>Armour material</translation>
    </message>
    <message>
        <source>Armeringsconfiguratie</source>
        <translation>Armour configuration</translation>
    </message>
    <message>
        <source>Soort armering</source>
        <translation>Armour type</translation>
    </message>
    <message>
        <source>Ligging van de draden tapes</source>
        <translation>Lay of the wires or tapes</translation>
    </message>
    <message>
        <source>Materiaal van de buitenmantel</source>
        <translation>Serving material</translation>
    </message>
    <message>
        <source>Soort oliekanaal</source>
        <translation>Oil duct type</translation>
    </message>
    <message>
        <source>Materiaal van de pijp</source>
        <translation>Pipe material</translation>
    </message>
    <message>
        <source>Geleideroppervlakte</source>
        <translation>Conductor cross-section</translation>
    </message>
    <message>
        <source>Diameter van een ronde geleider</source>
        <translation>Diameter of a round conductor</translation>
    </message>
    <message>
        <source>Diameter van een intern oliekanaal</source>
        <translation>Diameter of an inner oil duct</translation>
    </message>
    <message>
        <source>Grootste diameter van een ovale geleider</source>
        <translation>Major diameter of an oval conductor</translation>
    </message>
    <message>
        <source>Kleinste diameter van een ovale geleider</source>
        <translation>Minor diameter of an oval conductor</translation>
    </message>
    <message>
        <source>Dikte van het isolatiemateriaal tussen geleider en afscherming</source>
        <translation>Thickness of the insulation between conductor and sheath</translation>
    </message>
    <message>
        <source>Dikte van het geleiderscherm</source>
        <translation>Thickness of the conductor screen</translation>
    </message>
    <message>
        <source>Afschermingoppervlakte</source>
        <translation>Sheath cross-section</translation>
    </message>
    <message>
        <source>Externe diameter van een ronde afscherming</source>
        <translation>Outer diameter of a round sheath</translation>
    </message>
    <message>
        <source>Buitendiameter over de toppen van een geribbelde afscherming</source>
        <translation>Outer diameter over the crests of a corrugated sheath</translation>
    </message>
    <message>
        <source>Buitendiameter over de dalen van een geribbelde afscherming</source>
        <translation>Outer diameter over the troughs of a corrugated sheath</translation>
    </message>
    <message>
        <source>Grootste diameter over de afzonderlijke afscherming van een ovale geleider</source>
        <translation>Major diameter over the separate sheath of an oval conductor</translation>
    </message>
    <message>
        <source>Kleinste diameter over de afzonderlijke afscherming van een ovale geleider</source>
        <translation>Minor diameter over the separate sheath of an oval conductor</translation>
    </message>
    <message>
        <source>Dikte van de afscherming</source>
        <translation>Sheath thickness</translation>
    </message>
    <message>
        <source>Dikte van de beddinglaag</source>
        <translation>Bedding thickness</translation>
    </message>
    <message>
        <source>Interne diameter van de armering</source>
        <translation>Inner diameter of the armour</translation>
    </message>
    <message>
        <source>Externe diameter van de armering</source>
        <translation>Outer diameter of the armour</translation>
    </message>
    <message>
        <source>Grootste diameter over de afzonderlijke armering</source>
        <translation>Major diameter over the separate armour</translation>
    </message>
    <message>
        <source>Kleinste diameter over de afzonderlijke armering</source>
        <translation>Minor diameter over the separate armour</translation>
    </message>
    <message>
        <source>Diameter van de armeringsdraden</source>
        <translation>Diameter of the armour wires</translation>
    </message>
    <message>
        <source>Oppervlakte van de armeringstape</source>
        <translation>Cross-section of the armour tape</translation>
    </message>
    <message>
        <source>Aantal armeringsdraden</source>
        <translation>Number of armour wires</translation>
    </message>
    <message>
        <source>Interne diameter van de pijp</source>
        <translation>Inner diameter of the pipe</translation>
    </message>
    <message>
        <source>Externe diameter van de pijp</source>
        <translation>Outer diameter of the pipe</translation>
    </message>
    <message>
        <source>Externe diameter van de kabel</source>
        <translation>Outer diameter of the cable</translation>
    </message>
    <message>
        <source>Diameter over de geslagen aders</source>
        <translation>Diameter over the laid-up cores</translation>
    </message>
    <message>
        <source>Wiretype</source>
        <translation>Wire type</translation>
    </message>
    <message>
        <source>Temperatuur</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>Tgeleider</source>
        <translation>Tconductor</translation>
    </message>
    <message>
        <source>Tafscherming</source>
        <translation>Tsheath</translation>
    </message>
    <message>
        <source>Tarmering</source>
        <translation>Tarmour</translation>
    </message>
    <message>
        <source>Tbuitenmantel</source>
        <translation>Tserving</translation>
    </message>
    <message>
        <source>Tbuis</source>
        <translation>Tduct</translation>
    </message>
    <message>
        <source>Maximale stroom</source>
        <translation>Maximum current</translation>
    </message>
    <message>
        <source>Tekst</source>
        <translation>Text</translation>
    </message>
</context>
<context>
    <name>Choosers</name>
    <message>
        <source>Naam</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Tijd</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Rapport %1</source>
        <translation>%1 report</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%2 %1</translation>
    </message>
    <message>
        <source>profielsituatie</source>
        <translation>profile situation</translation>
    </message>
</context>
<context>
    <name>Definities</name>
    <message>
        <source>Een naam mag niet leeg zijn.</source>
        <translation>A name may not be empty.</translation>
    </message>
    <message>
        <source>Een naam mag geen "=" bevatten.</source>
        <translation>A name may not contain "=".</translation>
    </message>
    <message>
        <source>Een naam mag niet met ";" of "[" beginnen.</source>
        <translation>A name may not begin with ";" or "[".</translation>
    </message>
    <message>
        <source>Een naam mag geen regeleinden of tabs bevatten.</source>
        <translation>A name may not contain line breaks or tabs.</translation>
    </message>
    <message>
        <source>De naam</source>
        <translation>The name</translation>
    </message>
    <message>
        <source>is al in gebruik (hoofdletters tellen niet mee).</source>
        <translation>is already in use (case does not count).</translation>
    </message>
    <message>
        <source>Nieuw rapport</source>
        <translation>New report</translation>
    </message>
    <message>
        <source>Nieuwe view</source>
        <translation>New view</translation>
    </message>
    <message>
        <source>Kopie van</source>
        <translation>Copy of</translation>
    </message>
</context>
<context>
    <name>DefinitionForm</name>
    <message>
        <source>Kopiëren</source>
        <translation>Copy</translation>
    </message>
</context>
<context>
    <name>DesktopOpener</name>
    <message>
        <source>het bestand bestaat niet</source>
        <translation>the file does not exist</translation>
    </message>
    <message>
        <source>er is geen programma voor gevonden</source>
        <translation>no program was found for it</translation>
    </message>
    <message>
        <source>het programma meldde een fout</source>
        <translation>the program reported an error</translation>
    </message>
    <message>
        <source>afgesloten met code %1</source>
        <translation>ended with code %1</translation>
    </message>
    <message>
        <source>%1 is niet gevonden of kan niet worden gestart.</source>
        <translation>%1 was not found or cannot be started.</translation>
    </message>
    <message>
        <source>onverwacht beëindigd</source>
        <translation>ended unexpectedly</translation>
    </message>
</context>
<context>
    <name>Dynamisch</name>
    <message>
        <source>Bij de voorbelasting van %1 A loopt de geleider weg: er is geen stationaire toestand om van uit te gaan.</source>
        <translation>At the load before of %1 A the conductor runs away: there is no steady state to start from.</translation>
    </message>
    <message>
        <source>Geen berekening in de tijd voor kabels in lucht: het model volgt de warmte van begraven kabels in de grond en kent geen opwarming van lucht.</source>
        <translation>No calculation in time for cables in air: the model follows the heat of buried cables into the ground and knows no warming of the air.</translation>
    </message>
    <message>
        <source>Geen noodstroom: de voorbelasting is niet kleiner dan de maximale stroom van %1 A.</source>
        <translation>No emergency current: the load before is not below the permissible current of %1 A.</translation>
    </message>
    <message>
        <source>Het stroomprofiel draagt geen belasting: de stroom is in elk uur 0 A.</source>
        <translation>The current profile carries no load: the current is 0 A in every hour.</translation>
    </message>
    <message>
        <source>Bij dit stroomprofiel loopt de geleider weg: in uur %1 ligt hij meer dan %2 K boven de omgevingstemperatuur.</source>
        <translation>With this current profile the conductor runs away: in hour %1 it lies more than %2 K above the ambient temperature.</translation>
    </message>
    <message>
        <source>Geen dagcyclus: de maximale stroom van het circuit is %1 A.</source>
        <translation>No daily cycle: the permissible current of the circuit is %1 A.</translation>
    </message>
    <message>
        <source>Bij %1 A is er geen stationaire toestand: de geleider loopt weg en ligt na %2 uur meer dan %3 K boven de omgevingstemperatuur.</source>
        <translation>At %1 A there is no steady state: the conductor runs away and after %2 hours lies more than %3 K above the ambient temperature.</translation>
    </message>
    <message>
        <source>Bij %1 A is er geen stationaire toestand: de geleider loopt weg, al ligt hij na %2 uur nog geen %3 K boven de omgevingstemperatuur.</source>
        <translation>At %1 A there is no steady state: the conductor runs away, though after %2 hours it lies less than %3 K above the ambient temperature.</translation>
    </message>
</context>
<context>
    <name>LocationWindow</name>
    <message>
        <source>t/m</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Gewijzigd</source>
        <translation>Modified</translation>
    </message>
    <message>
        <source>Blad</source>
        <translation>Sheet</translation>
    </message>
    <message>
        <source>&amp;Circuit...</source>
        <translation>&amp;Circuit...</translation>
    </message>
    <message>
        <source>&amp;Warmtebron...</source>
        <translation>&amp;Heat source...</translation>
    </message>
    <message>
        <source>&amp;Meetpunt...</source>
        <translation>&amp;Measuring point...</translation>
    </message>
    <message>
        <source>&amp;Tekst...</source>
        <translation>&amp;Text...</translation>
    </message>
    <message>
        <source>&amp;Buisbank...</source>
        <translation>&amp;Duct bank...</translation>
    </message>
    <message>
        <source>&amp;Legenda...</source>
        <translation>&amp;Legend...</translation>
    </message>
    <message>
        <source>&amp;Omgeving...</source>
        <translation>&amp;Environment...</translation>
    </message>
    <message>
        <source>&amp;Selectie...</source>
        <translation>&amp;Selection...</translation>
    </message>
    <message>
        <source>K&amp;nippen</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>&amp;Kopiëren</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>&amp;Plakken</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>Heatmap berekenen</source>
        <translation>Calculating the heat map</translation>
    </message>
    <message>
        <source>Waarschuwingen</source>
        <translation>Warnings</translation>
    </message>
    <message>
        <source>Zoom rechthoek met muis</source>
        <translation>Zoom rectangle with the mouse</translation>
    </message>
    <message>
        <source>Bewerken</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Vervormen</source>
        <translation>Resize</translation>
    </message>
    <message>
        <source>Verplaatsen</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>Slepen notitie</source>
        <translation>Drag note</translation>
    </message>
    <message>
        <source>Slepen tekst</source>
        <translation>Drag text</translation>
    </message>
    <message>
        <source>Slepen naam</source>
        <translation>Drag name</translation>
    </message>
    <message>
        <source>Slepen</source>
        <translation>Drag</translation>
    </message>
    <message>
        <source>Fouten in</source>
        <translation>Errors in</translation>
    </message>
    <message>
        <source>Doorgaan?</source>
        <translation>Continue?</translation>
    </message>
    <message>
        <source>De foutieve objecten zijn niet ingelezen.</source>
        <translation>The faulty objects have not been read.</translation>
    </message>
    <message>
        <source>Wilt u de wijzigingen in #StrFileNaam opslaan?</source>
        <translation>Do you want to save the changes in #StrFileNaam?</translation>
    </message>
    <message>
        <source>Bewerking geblokkeerd in Result mode.</source>
        <translation>Editing is blocked in result mode.</translation>
    </message>
    <message>
        <source>Bewerken eigenschappen</source>
        <translation>Edit properties</translation>
    </message>
    <message>
        <source>Bewerken commentaar</source>
        <translation>Edit comment</translation>
    </message>
    <message>
        <source>Commentaar</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>Bewaren?</source>
        <translation>Save?</translation>
    </message>
    <message>
        <source>Bewerken hyperlinks</source>
        <translation>Edit hyperlinks</translation>
    </message>
    <message>
        <source>Bewerken variabelen</source>
        <translation>Edit variables</translation>
    </message>
    <message>
        <source>Updaten typen</source>
        <translation>Update types</translation>
    </message>
    <message>
        <source>Fouten bij updaten</source>
        <translation>Errors while updating</translation>
    </message>
    <message>
        <source>Bewerken parameters</source>
        <translation>Edit parameters</translation>
    </message>
    <message>
        <source>Nieuw</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Geografisch bewerken</source>
        <translation>Edit geography</translation>
    </message>
    <message>
        <source>Object bewerken</source>
        <translation>Edit object</translation>
    </message>
    <message>
        <source>selecteren</source>
        <translation>select</translation>
    </message>
    <message>
        <source>Fouten bij profielsituatie zetten</source>
        <translation>Errors while setting the profile situation</translation>
    </message>
    <message>
        <source>De typegegevens van</source>
        <translation>The type data of</translation>
    </message>
    <message>
        <source>(onderdelen van) objecten verschillen van die uit het typebestand.</source>
        <translation>(parts of) objects differ from those in the type file.</translation>
    </message>
    <message>
        <source>Om te updaten: Alles selecteren en Bewerken, Speciaal, Typen updaten.</source>
        <translation>To update: Select all, then Edit, Special, Update types.</translation>
    </message>
    <message>
        <source>U bent niet geautoriseerd om dit netwerkbestand op te slaan.</source>
        <translation>You are not authorised to save this network file.</translation>
    </message>
    <message>
        <source>heeft de status 'alleen lezen'.</source>
        <translation>is read-only.</translation>
    </message>
    <message>
        <source>Het bestand is in gebruik of niet goed afgesloten.</source>
        <translation>The file is in use or was not closed properly.</translation>
    </message>
    <message>
        <source>Wilt u het bestand als 'alleen lezen' openen?</source>
        <translation>Do you want to open the file read-only?</translation>
    </message>
    <message>
        <source>is beschermd tegen overschrijven.</source>
        <translation>is protected against overwriting.</translation>
    </message>
    <message>
        <source>Fout bij opslaan</source>
        <translation>Error while saving</translation>
    </message>
    <message>
        <source>Locatie opslaan </source>
        <translation>Save location </translation>
    </message>
    <message>
        <source>Kelvo 2.4-locatiebestand (*.kln)</source>
        <translation>Kelvo 2.4 location file (*.kln)</translation>
    </message>
    <message>
        <source>Wilt u de wijzigingen in #StrFileNaam opslaan als?</source>
        <translation>Do you want to save the changes to #StrFileNaam under a new name?</translation>
    </message>
    <message>
        <source>Extra commentaar</source>
        <translation>Extra comment</translation>
    </message>
    <message>
        <source>Afdrukken is mislukt.</source>
        <translation>Printing failed.</translation>
    </message>
    <message>
        <source>kiezen</source>
        <translation>choose</translation>
    </message>
    <message>
        <source>PDF opslaan</source>
        <translation>Save PDF</translation>
    </message>
    <message>
        <source>PDF-bestand (*.pdf)</source>
        <translation>PDF file (*.pdf)</translation>
    </message>
    <message>
        <source>Er is geen map voor reservekopieën.</source>
        <translation>There is no folder for backups.</translation>
    </message>
    <message>
        <source>Reservekopie niet opgeslagen:</source>
        <translation>Backup not saved:</translation>
    </message>
    <message>
        <source>Het e-mailprogramma kan niet worden gestart.</source>
        <translation>The e-mail program cannot be started.</translation>
    </message>
    <message>
        <source>De kopie is opgeslagen als</source>
        <translation>The copy has been saved as</translation>
    </message>
    <message>
        <source>Uploaden mislukt:</source>
        <translation>Upload failed:</translation>
    </message>
    <message>
        <source>Het exportbestand is niet opgeslagen.</source>
        <translation>The export file has not been saved.</translation>
    </message>
    <message>
        <source>Het exportbestand is opgeslagen als</source>
        <translation>The export file has been saved as</translation>
    </message>
    <message>
        <source>Objecten in</source>
        <translation>Objects in</translation>
    </message>
    <message>
        <source>maar niet in</source>
        <translation>but not in</translation>
    </message>
    <message>
        <source>Objecten met attribuutverschillen</source>
        <translation>Objects with attribute differences</translation>
    </message>
    <message>
        <source>Locatievergelijking</source>
        <translation>Location comparison</translation>
    </message>
    <message>
        <source>Geen verschillen</source>
        <translation>No differences</translation>
    </message>
    <message>
        <source>Wilt u de details zien</source>
        <translation>Do you want to see the details</translation>
    </message>
    <message>
        <source>Wilt u de resultaten in Excel zien?</source>
        <translation>Do you want to see the results in Excel?</translation>
    </message>
    <message>
        <source>Truukje</source>
        <translation>Trick</translation>
    </message>
    <message>
        <source>Info temperatuur</source>
        <translation>Temperature info</translation>
    </message>
    <message>
        <source>Reservekopie niet bijgewerkt: %1</source>
        <translation>Backup not updated: %1</translation>
    </message>
    <message>
        <source>Bl&amp;ad...</source>
        <translation>Sh&amp;eet...</translation>
    </message>
    <message>
        <source>&amp;Bewerken</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Belastings&amp;gedrag...</source>
        <translation>Load &amp;behaviour...</translation>
    </message>
    <message>
        <source>Belasting&amp;groei...</source>
        <translation>Load &amp;growth...</translation>
    </message>
    <message>
        <source>&amp;Profiel...</source>
        <translation>&amp;Profile...</translation>
    </message>
    <message>
        <source>&amp;Verwijderen</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Bl&amp;ad</source>
        <translation>Sh&amp;eet</translation>
    </message>
    <message>
        <source>&amp;Herplaatsen</source>
        <translation>&amp;Place anew</translation>
    </message>
    <message>
        <source>&amp;Objecttekst</source>
        <translation>Object &amp;text</translation>
    </message>
    <message>
        <source>Object &amp;compleet</source>
        <translation>&amp;Complete object</translation>
    </message>
    <message>
        <source>&amp;Uitlijnen</source>
        <translation>&amp;Align</translation>
    </message>
    <message>
        <source>Teksten op één &amp;rij</source>
        <translation>Texts in one &amp;row</translation>
    </message>
    <message>
        <source>Teksten in één &amp;kolom</source>
        <translation>Texts in one &amp;column</translation>
    </message>
    <message>
        <source>Nieuwe</source>
        <translation>New</translation>
    </message>
    <message>
        <source>bewerken</source>
        <translation>edit</translation>
    </message>
    <message>
        <source>Bewerken takken collectief</source>
        <translation>Edit branches together</translation>
    </message>
    <message>
        <source>Fouten bij collectief takken bewerken</source>
        <translation>Errors while editing branches together</translation>
    </message>
    <message>
        <source>Verwijderen bijzonderheid</source>
        <translation>Delete particular</translation>
    </message>
    <message>
        <source>knippen</source>
        <translation>cut</translation>
    </message>
    <message>
        <source>verwijderen</source>
        <translation>delete</translation>
    </message>
    <message>
        <source>Niet alle geselecteerde objecten zijn nu zichtbaar.</source>
        <translation>Not all selected objects are visible now.</translation>
    </message>
    <message>
        <source>Wilt u toch</source>
        <translation>Do you still want to</translation>
    </message>
    <message>
        <source>Knippen</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Verwijderen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Onderstaand object heeft meerdere presentaties.</source>
        <translation>The object below is shown more than once.</translation>
    </message>
    <message>
        <source>Onderstaande objecten hebben meerdere presentaties.</source>
        <translation>The objects below are shown more than once.</translation>
    </message>
    <message>
        <source>Wilt u alleen de presentatie op dit blad</source>
        <translation>Only the presentation on this sheet: do you want to</translation>
    </message>
    <message>
        <source>Verwijderen meerdere</source>
        <translation>Delete several</translation>
    </message>
    <message>
        <source>Uitlijnen</source>
        <translation>Align</translation>
    </message>
    <message>
        <source>Herplaatsen</source>
        <translation>Place anew</translation>
    </message>
    <message>
        <source>De macro is afgebroken door een interne fout.</source>
        <translation>The macro was stopped by an internal error.</translation>
    </message>
    <message>
        <source>Macroresultaat</source>
        <translation>Macro result</translation>
    </message>
    <message>
        <source>Fouten bij plakken</source>
        <translation>Errors while pasting</translation>
    </message>
    <message>
        <source>Plakken</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Geen bijzonderheden</source>
        <translation>No particulars</translation>
    </message>
    <message>
        <source>Plakken speciaal</source>
        <translation>Paste special</translation>
    </message>
    <message>
        <source>&amp;Selecteren</source>
        <translation>&amp;Select</translation>
    </message>
    <message>
        <source>&amp;Object...</source>
        <translation>&amp;Object...</translation>
    </message>
    <message>
        <source>Object &amp;niet...</source>
        <translation>Object &amp;not...</translation>
    </message>
    <message>
        <source>No&amp;titie...</source>
        <translation>No&amp;te...</translation>
    </message>
    <message>
        <source>&amp;Geheugen</source>
        <translation>&amp;Memory</translation>
    </message>
    <message>
        <source>S+</source>
        <translation>S+</translation>
    </message>
    <message>
        <source>S -</source>
        <translation>S -</translation>
    </message>
    <message>
        <source>SR</source>
        <translation>SR</translation>
    </message>
    <message>
        <source>SC</source>
        <translation>SC</translation>
    </message>
    <message>
        <source>P&amp;resentatie</source>
        <translation>P&amp;resentation</translation>
    </message>
    <message>
        <source>R&amp;epresenteren</source>
        <translation>R&amp;epresent</translation>
    </message>
    <message>
        <source>&amp;Toevoegen van locatie</source>
        <translation>&amp;Add location</translation>
    </message>
    <message>
        <source>Bewerken kleur</source>
        <translation>Edit colour</translation>
    </message>
    <message>
        <source>Bewerken grootte</source>
        <translation>Edit size</translation>
    </message>
    <message>
        <source>Bewerken dikte</source>
        <translation>Edit line width</translation>
    </message>
    <message>
        <source>Bewerken stijl</source>
        <translation>Edit line style</translation>
    </message>
    <message>
        <source>Bewerken tekstgrootte</source>
        <translation>Edit text size</translation>
    </message>
    <message>
        <source>Bewerken tekststijl</source>
        <translation>Edit text style</translation>
    </message>
    <message>
        <source>Bewerken tekstzichtbaarheid</source>
        <translation>Edit text visibility</translation>
    </message>
    <message>
        <source>Representeren</source>
        <translation>Represent</translation>
    </message>
    <message>
        <source>Fouten bij representeren</source>
        <translation>Errors while representing</translation>
    </message>
    <message>
        <source>Stromen overnemen</source>
        <translation>Take over currents</translation>
    </message>
    <message>
        <source>Toevoegen van netwerk</source>
        <translation>Add location</translation>
    </message>
    <message>
        <source>… en nog %1 overlappingen</source>
        <translation>… and %1 more overlaps</translation>
    </message>
    <message>
        <source>Het bestand is maar gedeeltelijk gelezen. Vervangen?</source>
        <translation>The file was read only in part. Replace it?</translation>
    </message>
    <message>
        <source>Overzich&amp;t...</source>
        <translation>Over&amp;view...</translation>
    </message>
    <message>
        <source>&amp;Details...</source>
        <translation>&amp;Details...</translation>
    </message>
    <message>
        <source>&amp;Grafiek...</source>
        <translation>C&amp;hart...</translation>
    </message>
    <message>
        <source>O&amp;nthouden</source>
        <translation>Re&amp;member</translation>
    </message>
    <message>
        <source>N&amp;ieuw</source>
        <translation>N&amp;ew</translation>
    </message>
    <message>
        <source>Alleen voor een circuit in de grond zonder gedeeltelijke gronduitdroging.</source>
        <translation>Only for a buried circuit without partial drying of the soil.</translation>
    </message>
    <message>
        <source>Selecteer één circuit.</source>
        <translation>Select one circuit.</translation>
    </message>
    <message>
        <source>Alleen voor een kabelcircuit, niet voor een warmtebron of meetpunt.</source>
        <translation>Only for a cable circuit, not for a heat source or measuring point.</translation>
    </message>
    <message>
        <source>De locatie heeft meer circuits: één ervan wordt alleen berekend met Gelijkbelaste circuits aan (Omgeving).</source>
        <translation>The location has more circuits: one of them is only calculated with Equally loaded circuits on (Environment).</translation>
    </message>
    <message>
        <source>het profiel</source>
        <translation>the profile</translation>
    </message>
    <message>
        <source>het typebestand</source>
        <translation>the type workbook</translation>
    </message>
    <message>
        <source>Niet opgeslagen: %1 zou %2 %3 overschrijven, dat het programma heeft ingelezen.</source>
        <translation>Not saved: %1 would overwrite %2 %3, which the program has read.</translation>
    </message>
    <message>
        <source>Niet opgeslagen: de reservekopie van %1 zou %2 %3 overschrijven, dat het programma heeft ingelezen.</source>
        <translation>Not saved: the backup of %1 would overwrite %2 %3, which the program has read.</translation>
    </message>
    <message>
        <source>Alleen voor kabels in de grond zonder gedeeltelijke gronduitdroging.</source>
        <translation>Only for buried cables without partial drying of the soil.</translation>
    </message>
    <message>
        <source>Niet voor kabels in een geul (Omgeving).</source>
        <translation>Not for cables in a trough (Environment).</translation>
    </message>
</context>
<context>
    <name>MacroEditor</name>
    <message>
        <source>Zetten</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>Optellen</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Vermenigvuldigen</source>
        <translation>Multiply</translation>
    </message>
    <message>
        <source>Zetten voor een selectie</source>
        <translation>Set for a selection</translation>
    </message>
    <message>
        <source>Doorlopen van een selectie</source>
        <translation>Walk through a selection</translation>
    </message>
    <message>
        <source>Doorlopen van objecten</source>
        <translation>Walk through objects</translation>
    </message>
    <message>
        <source>Zolang</source>
        <translation>While</translation>
    </message>
    <message>
        <source>Als</source>
        <translation>If</translation>
    </message>
    <message>
        <source>Totdat</source>
        <translation>Until</translation>
    </message>
    <message>
        <source>Lus</source>
        <translation>Loop</translation>
    </message>
    <message>
        <source>Rapporteren naar Excel</source>
        <translation>Report to Excel</translation>
    </message>
    <message>
        <source>Rapporteren naar tekst</source>
        <translation>Report to text</translation>
    </message>
    <message>
        <source>Invoer van de gebruiker</source>
        <translation>Input from the user</translation>
    </message>
    <message>
        <source>Definiëren van een procedure</source>
        <translation>Define a procedure</translation>
    </message>
    <message>
        <source>Aanroepen van een procedure</source>
        <translation>Call a procedure</translation>
    </message>
    <message>
        <source>Bestand</source>
        <translation>File</translation>
    </message>
    <message>
        <source>niet te openen.</source>
        <translation>cannot be opened.</translation>
    </message>
    <message>
        <source>Open macro</source>
        <translation>Open macro</translation>
    </message>
    <message>
        <source>Kelvo-macrobestanden (*.kmc)</source>
        <translation>Kelvo macro files (*.kmc)</translation>
    </message>
    <message>
        <source>Opslaan macro</source>
        <translation>Save macro</translation>
    </message>
    <message>
        <source>Kelvo-macrobestand (*.kmc)</source>
        <translation>Kelvo macro file (*.kmc)</translation>
    </message>
    <message>
        <source>Macroresultaat</source>
        <translation>Macro result</translation>
    </message>
</context>
<context>
    <name>MacroHint</name>
    <message>
        <source>ArrayIndex, Rij, Kolom, Variabele/Object.Attribuut</source>
        <translation>ArrayIndex, Row, Column, Variable/Object.Attribute</translation>
    </message>
    <message>
        <source>ArrayIndex, Rij, Kolom, Waarde</source>
        <translation>ArrayIndex, Row, Column, Value</translation>
    </message>
    <message>
        <source>ArrayIndex, Rij1, Kolom1, Rij2, Kolom2, NaarBestandsIndex, NaarBlad, Rij, Kolom</source>
        <translation>ArrayIndex, Row1, Column1, Row2, Column2, ToFileIndex, ToSheet, Row, Column</translation>
    </message>
    <message>
        <source>BestandsIndex</source>
        <translation>FileIndex</translation>
    </message>
    <message>
        <source>BestandsIndex, Aantal</source>
        <translation>FileIndex, Count</translation>
    </message>
    <message>
        <source>BestandsIndex, BestandsNaam</source>
        <translation>FileIndex, FileName</translation>
    </message>
    <message>
        <source>BestandsIndex, BestandsNaam, Separator</source>
        <translation>FileIndex, FileName, Separator</translation>
    </message>
    <message>
        <source>BestandsIndex, Blad</source>
        <translation>FileIndex, Sheet</translation>
    </message>
    <message>
        <source>BestandsIndex, Blad, Rij, Kolom</source>
        <translation>FileIndex, Sheet, Row, Column</translation>
    </message>
    <message>
        <source>BestandsIndex, Blad, Rij, Kolom, Variabele/Object.Attribuut</source>
        <translation>FileIndex, Sheet, Row, Column, Variable/Object.Attribute</translation>
    </message>
    <message>
        <source>BestandsIndex, Blad, Rij, Kolom, Waarde</source>
        <translation>FileIndex, Sheet, Row, Column, Value</translation>
    </message>
    <message>
        <source>BestandsIndex, Blad, Rij1, Kolom1, Rij2, Kolom2</source>
        <translation>FileIndex, Sheet, Row1, Column1, Row2, Column2</translation>
    </message>
    <message>
        <source>BestandsIndex, Blad, Rij1, Kolom1, Rij2, Kolom2, Alignment</source>
        <translation>FileIndex, Sheet, Row1, Column1, Row2, Column2, Alignment</translation>
    </message>
    <message>
        <source>BestandsIndex, Blad, Rij1, Kolom1, Rij2, Kolom2, ConditieType, Operator, Formule, FontKleur, CelKleur</source>
        <translation>FileIndex, Sheet, Row1, Column1, Row2, Column2, ConditionType, Operator, Formula, FontColour, CellColour</translation>
    </message>
    <message>
        <source>BestandsIndex, Blad, Rij1, Kolom1, Rij2, Kolom2, Kleur</source>
        <translation>FileIndex, Sheet, Row1, Column1, Row2, Column2, Colour</translation>
    </message>
    <message>
        <source>BestandsIndex, Blad, Rij1, Kolom1, Rij2, Kolom2, NaarArrayIndex, Rij, Kolom</source>
        <translation>FileIndex, Sheet, Row1, Column1, Row2, Column2, ToArrayIndex, Row, Column</translation>
    </message>
    <message>
        <source>BestandsIndex, Blad, Rij1, Kolom1, Rij2, Kolom2, NaarBlad, Rij, Kolom</source>
        <translation>FileIndex, Sheet, Row1, Column1, Row2, Column2, ToSheet, Row, Column</translation>
    </message>
    <message>
        <source>BestandsIndex, Blad, Titel</source>
        <translation>FileIndex, Sheet, Title</translation>
    </message>
    <message>
        <source>BestandsIndex, Blad, Variabele</source>
        <translation>FileIndex, Sheet, Variable</translation>
    </message>
    <message>
        <source>BestandsIndex, Variabele</source>
        <translation>FileIndex, Variable</translation>
    </message>
    <message>
        <source>BestandsIndex, Variabele/Object.Attribuut, [Variabele/Object.Attribuut]</source>
        <translation>FileIndex, Variable/Object.Attribute, [Variable/Object.Attribute]</translation>
    </message>
    <message>
        <source>BestandsIndex, Waarde, [Waarde]</source>
        <translation>FileIndex, Value, [Value]</translation>
    </message>
    <message>
        <source>BestandsNaam</source>
        <translation>FileName</translation>
    </message>
    <message>
        <source>ExtendedObject, ObjectVariabele</source>
        <translation>ExtendedObject, ObjectVariable</translation>
    </message>
    <message>
        <source>Kleur</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Mapnaam</source>
        <translation>FolderName</translation>
    </message>
    <message>
        <source>NetwerkIndex</source>
        <translation>NetworkIndex</translation>
    </message>
    <message>
        <source>Object, Kleur</source>
        <translation>Object, Colour</translation>
    </message>
    <message>
        <source>Object, Waarde, [Waarde]</source>
        <translation>Object, Value, [Value]</translation>
    </message>
    <message>
        <source>Object.Attribuut, Waarde</source>
        <translation>Object.Attribute, Value</translation>
    </message>
    <message>
        <source>ProcedureNaam</source>
        <translation>ProcedureName</translation>
    </message>
    <message>
        <source>Selectienaam</source>
        <translation>SelectionName</translation>
    </message>
    <message>
        <source>Variabele, Van, Naar, Stap</source>
        <translation>Variable, From, To, Step</translation>
    </message>
    <message>
        <source>Variabele/Object.Attribuut, Kenmerk</source>
        <translation>Variable/Object.Attribute, Prompt</translation>
    </message>
    <message>
        <source>Variabele/Object.Attribuut, Waarde</source>
        <translation>Variable/Object.Attribute, Value</translation>
    </message>
    <message>
        <source>Waarde, [Waarde]</source>
        <translation>Value, [Value]</translation>
    </message>
    <message>
        <source>Waarde1, Vergelijkingsteken, Waarde2</source>
        <translation>Value1, Comparison, Value2</translation>
    </message>
    <message>
        <source>[Naam]</source>
        <translation>[Name]</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Open locatie</source>
        <translation>Open location</translation>
    </message>
    <message>
        <source>Kelvo-locatiebestanden (*.kln)</source>
        <translation>Kelvo location files (*.kln)</translation>
    </message>
    <message>
        <source>Deze versie werkt niet op dit systeem.</source>
        <translation>This version does not work on this system.</translation>
    </message>
    <message>
        <source>Er zijn geen objecttypen ingelezen.</source>
        <translation>No object types have been read.</translation>
    </message>
    <message>
        <source>Locatie</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>Locatiebestand</source>
        <translation>Location file</translation>
    </message>
    <message>
        <source>bestaat niet.</source>
        <translation>does not exist.</translation>
    </message>
    <message>
        <source>De laatste versie van</source>
        <translation>The latest version of</translation>
    </message>
    <message>
        <source>is</source>
        <translation>is</translation>
    </message>
    <message>
        <source>Er is een update van</source>
        <translation>An update of</translation>
    </message>
    <message>
        <source>beschikbaar</source>
        <translation>is available</translation>
    </message>
    <message>
        <source>Deze zal nu worden geïnstalleerd.</source>
        <translation>It will be installed now.</translation>
    </message>
    <message>
        <source>zal hiertoe worden afgesloten.</source>
        <translation>will be closed for this.</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>opnieuw over één minuut.</source>
        <translation>again in one minute.</translation>
    </message>
    <message>
        <source>Nieuw programma:</source>
        <translation>New program:</translation>
    </message>
    <message>
        <source>Installatiescript:</source>
        <translation>Installation script:</translation>
    </message>
    <message>
        <source>Nu installeren?</source>
        <translation>Install now?</translation>
    </message>
    <message>
        <source>Het installatiescript kan niet worden gestart:</source>
        <translation>The installation script cannot be started:</translation>
    </message>
    <message>
        <source>Voer macro uit</source>
        <translation>Run macro</translation>
    </message>
    <message>
        <source>Kelvo-macrobestanden (*.kmc)</source>
        <translation>Kelvo macro files (*.kmc)</translation>
    </message>
    <message>
        <source>Fout bij schrijven naar view-bestand(en)</source>
        <translation>Error writing to view file(s)</translation>
    </message>
    <message>
        <source>Fout bij schrijven naar rapport-bestand(en)</source>
        <translation>Error writing to report file(s)</translation>
    </message>
    <message>
        <source>Fout bij schrijven naar</source>
        <translation>Error writing to</translation>
    </message>
    <message>
        <source>De optiewijzigingen zijn echter wel van toepassing gedurende deze sessie.</source>
        <translation>The changed options do apply for the rest of this session, however.</translation>
    </message>
    <message>
        <source>Objecttypenbestand(en) opnieuw inlezen?</source>
        <translation>Read the object type file(s) again?</translation>
    </message>
</context>
<context>
    <name>MessagePort</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Annuleren</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Negeren</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>Afbreken</source>
        <translation>Abort</translation>
    </message>
    <message>
        <source>Opnieuw</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>Alles</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Nee op alles</source>
        <translation>No to all</translation>
    </message>
    <message>
        <source>Ja op alles</source>
        <translation>Yes to all</translation>
    </message>
    <message>
        <source>Sluiten</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Fout</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Waarschuwing</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Informatie</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Bevestigen</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>&amp;Ja</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Nee</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Map openen</source>
        <translation>Open folder</translation>
    </message>
</context>
<context>
    <name>Rapporteren</name>
    <message>
        <source>Klant: </source>
        <translation>Customer: </translation>
    </message>
    <message>
        <source>Klant       : </source>
        <translation>Customer    : </translation>
    </message>
    <message>
        <source>Plaats: </source>
        <translation>Place: </translation>
    </message>
    <message>
        <source>Plaats      : </source>
        <translation>Place       : </translation>
    </message>
    <message>
        <source>Regio: </source>
        <translation>Region: </translation>
    </message>
    <message>
        <source>Regio       : </source>
        <translation>Region      : </translation>
    </message>
    <message>
        <source>Land: </source>
        <translation>Country: </translation>
    </message>
    <message>
        <source>Land        : </source>
        <translation>Country     : </translation>
    </message>
    <message>
        <source>Project: </source>
        <translation>Project: </translation>
    </message>
    <message>
        <source>Project     : </source>
        <translation>Project     : </translation>
    </message>
    <message>
        <source>Omschrijving: </source>
        <translation>Description: </translation>
    </message>
    <message>
        <source>Versie: </source>
        <translation>Version: </translation>
    </message>
    <message>
        <source>Versie      : </source>
        <translation>Version     : </translation>
    </message>
    <message>
        <source>Status: </source>
        <translation>Status: </translation>
    </message>
    <message>
        <source>Status      : </source>
        <translation>Status      : </translation>
    </message>
    <message>
        <source>Door: </source>
        <translation>By: </translation>
    </message>
    <message>
        <source>Door        : </source>
        <translation>By          : </translation>
    </message>
    <message>
        <source>Datum: </source>
        <translation>Date: </translation>
    </message>
    <message>
        <source>Datum       : </source>
        <translation>Date        : </translation>
    </message>
    <message>
        <source>Rapport:</source>
        <translation>Report:</translation>
    </message>
    <message>
        <source>Rapport     :</source>
        <translation>Report      :</translation>
    </message>
    <message>
        <source>Locatie</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>Omgeving</source>
        <translation>Environment</translation>
    </message>
    <message>
        <source>circuits</source>
        <translation>circuits</translation>
    </message>
    <message>
        <source>teksten</source>
        <translation>texts</translation>
    </message>
    <message>
        <source>Het rapport is niet opgeslagen.</source>
        <translation>The report has not been saved.</translation>
    </message>
    <message>
        <source>Het exportbestand is opgeslagen als</source>
        <translation>The export file has been saved as</translation>
    </message>
    <message>
        <source>Netwerk rapporteren</source>
        <translation>Report location</translation>
    </message>
    <message>
        <source>Waarschuwingen:</source>
        <translation>Warnings:</translation>
    </message>
    <message>
        <source>Het blad %1 staat zonder afbeelding in het rapport: %2</source>
        <translation>The report shows sheet %1 without its picture: %2</translation>
    </message>
</context>
<context>
    <name>RapporterenUitgelijnd</name>
    <message>
        <source>Omschrijving: </source>
        <translation>Description : </translation>
    </message>
</context>
<context>
    <name>Representeer</name>
    <message>
        <source>Presentatie van</source>
        <translation>Presentation of</translation>
    </message>
    <message>
        <source>bestaat al op dit blad.</source>
        <translation>already exists on this sheet.</translation>
    </message>
</context>
<context>
    <name>Ribbon</name>
    <message>
        <source>Tekst</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>View</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Onlangs geopende locaties</source>
        <translation>Recently opened locations</translation>
    </message>
    <message>
        <source>Grootte</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Vet</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>Cursief</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>Onderstreept</source>
        <translation>Underlined</translation>
    </message>
    <message>
        <source>Zichtbaar</source>
        <translation>Visible</translation>
    </message>
    <message>
        <source>Wel</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Niet</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Invoegen</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>Berekenen</source>
        <translation>Calculate</translation>
    </message>
    <message>
        <source>Beeld</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Extra</source>
        <translation>Extra</translation>
    </message>
    <message>
        <source>Klembord</source>
        <translation>Clipboard</translation>
    </message>
    <message>
        <source>Presentatie</source>
        <translation>Presentation</translation>
    </message>
    <message>
        <source>Bewerken</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Selecteren</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>Componenten</source>
        <translation>Components</translation>
    </message>
    <message>
        <source>Illustraties</source>
        <translation>Illustrations</translation>
    </message>
    <message>
        <source>Snel</source>
        <translation>Quick</translation>
    </message>
    <message>
        <source>Resultaten</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>Zoomen</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Venster</source>
        <translation>Window</translation>
    </message>
    <message>
        <source>Vergelijken</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>Gegevens</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Definities</source>
        <translation>Definitions</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>Macro</source>
        <translation>Macro</translation>
    </message>
    <message>
        <source>Eigenschappen en dat soort dingen</source>
        <translation>Properties and such</translation>
    </message>
    <message>
        <source>Het netwerk afdrukken (na voorbeeld)</source>
        <translation>Print the location (after preview)</translation>
    </message>
    <message>
        <source>Het netwerk verzenden</source>
        <translation>Send the location</translation>
    </message>
    <message>
        <source>Basis</source>
        <translation>Basic</translation>
    </message>
    <message>
        <source>Extended</source>
        <translation>Extended</translation>
    </message>
    <message>
        <source>Diversen</source>
        <translation>Miscellaneous</translation>
    </message>
    <message>
        <source>Andere locatie</source>
        <translation>Other location</translation>
    </message>
    <message>
        <source>Verticaal</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Horizontaal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Cascade</source>
        <translation>Cascade</translation>
    </message>
    <message>
        <source>Magazijn</source>
        <translation>Store</translation>
    </message>
    <message>
        <source>Geheugen</source>
        <translation>Memory</translation>
    </message>
    <message>
        <source>Tijd</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Trends</source>
        <translation>Trends</translation>
    </message>
    <message>
        <source>In-/uitzoomen</source>
        <translation>Zoom in/out</translation>
    </message>
    <message>
        <source>Weergave in Edit mode</source>
        <translation>Display in edit mode</translation>
    </message>
    <message>
        <source>Weergave in Result mode</source>
        <translation>Display in result mode</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Nieuw</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Openen</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Opslaan</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Opslaan als</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>Afdrukken</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Voorbereiden</source>
        <translation>Prepare</translation>
    </message>
    <message>
        <source>Sluiten</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Opties</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Afsluiten</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Informatie</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Eigenschappen</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>Commentaar</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>Hyperlinks</source>
        <translation>Hyperlinks</translation>
    </message>
    <message>
        <source>Variabelen</source>
        <translation>Variables</translation>
    </message>
    <message>
        <source>Controle</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Afdrukvoorbeeld</source>
        <translation>Print preview</translation>
    </message>
    <message>
        <source>Scherm afdrukken</source>
        <translation>Print screen</translation>
    </message>
    <message>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>Rapporteren</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Tarvenor homepage</source>
        <translation>Tarvenor home page</translation>
    </message>
    <message>
        <source>Orlena Online</source>
        <translation>Orlena Online</translation>
    </message>
    <message>
        <source>Orlena Company</source>
        <translation>Orlena Company</translation>
    </message>
    <message>
        <source>De locatie afdrukken (na voorbeeld)</source>
        <translation>Print the location (after preview)</translation>
    </message>
    <message>
        <source>Plakken</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Plakken speciaal</source>
        <translation>Paste special</translation>
    </message>
    <message>
        <source>Knippen</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Kopiëren</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Omtrek</source>
        <translation>Outline</translation>
    </message>
    <message>
        <source>Verwijderen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Geselecteerd</source>
        <translation>Selected</translation>
    </message>
    <message>
        <source>Blad</source>
        <translation>Sheet</translation>
    </message>
    <message>
        <source>Belastingsgedrag</source>
        <translation>Load behaviour</translation>
    </message>
    <message>
        <source>Belastinggroei</source>
        <translation>Load growth</translation>
    </message>
    <message>
        <source>Profiel</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Selectie</source>
        <translation>Selection</translation>
    </message>
    <message>
        <source>Bijzonderheid</source>
        <translation>Particular</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>Typen updaten</source>
        <translation>Update types</translation>
    </message>
    <message>
        <source>Grafisch</source>
        <translation>Graphic</translation>
    </message>
    <message>
        <source>Herplaatsen</source>
        <translation>Reposition</translation>
    </message>
    <message>
        <source>Objecttekst</source>
        <translation>Object text</translation>
    </message>
    <message>
        <source>Speciaal</source>
        <translation>Special</translation>
    </message>
    <message>
        <source>Omgeving</source>
        <translation>Environment</translation>
    </message>
    <message>
        <source>Collectief</source>
        <translation>Collective</translation>
    </message>
    <message>
        <source>Tak</source>
        <translation>Branch</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>Object</translation>
    </message>
    <message>
        <source>Object niet</source>
        <translation>Not object</translation>
    </message>
    <message>
        <source>Zoeken</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Notitie</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Geavanceerd</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <source>Vorig</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>Inverse</source>
        <translation>Inverse</translation>
    </message>
    <message>
        <source>Alles</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Revisie</source>
        <translation>Revision</translation>
    </message>
    <message>
        <source>0,1 Hz-meting</source>
        <translation>0.1 Hz measurement</translation>
    </message>
    <message>
        <source>Met afbeelding</source>
        <translation>With picture</translation>
    </message>
    <message>
        <source>S+</source>
        <translation>S+</translation>
    </message>
    <message>
        <source>S-</source>
        <translation>S-</translation>
    </message>
    <message>
        <source>SR</source>
        <translation>SR</translation>
    </message>
    <message>
        <source>SC</source>
        <translation>SC</translation>
    </message>
    <message>
        <source>Jaar</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Variabele datum</source>
        <translation>Variable date</translation>
    </message>
    <message>
        <source>Circuit</source>
        <translation>Circuit</translation>
    </message>
    <message>
        <source>Warmtebron</source>
        <translation>Heat source</translation>
    </message>
    <message>
        <source>Buisbank</source>
        <translation>Duct bank</translation>
    </message>
    <message>
        <source>Legenda</source>
        <translation>Legend</translation>
    </message>
    <message>
        <source>Temperatuur</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>Maximale stroom</source>
        <translation>Maximum current</translation>
    </message>
    <message>
        <source>Heatmap</source>
        <translation>Heat map</translation>
    </message>
    <message>
        <source>Heatmap - gradient</source>
        <translation>Heat map - gradient</translation>
    </message>
    <message>
        <source>Heatmap - band</source>
        <translation>Heat map - bands</translation>
    </message>
    <message>
        <source>Dagcyclus</source>
        <translation>Daily cycle</translation>
    </message>
    <message>
        <source>Noodstroom</source>
        <translation>Emergency current</translation>
    </message>
    <message>
        <source>Stapbelasting</source>
        <translation>Step load</translation>
    </message>
    <message>
        <source>Overzicht</source>
        <translation>Overview</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Grafiek</source>
        <translation>Chart</translation>
    </message>
    <message>
        <source>Detailgrafiek</source>
        <translation>Detail chart</translation>
    </message>
    <message>
        <source>Onthouden</source>
        <translation>Remember</translation>
    </message>
    <message>
        <source>Exporteren</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Overnemen</source>
        <translation>Take over</translation>
    </message>
    <message>
        <source>Inzoomen</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Uitzoomen</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Zoom hele locatie</source>
        <translation>Zoom whole location</translation>
    </message>
    <message>
        <source>Zoom geselecteerd</source>
        <translation>Zoom selected</translation>
    </message>
    <message>
        <source>Zoom rechthoek</source>
        <translation>Zoom rectangle</translation>
    </message>
    <message>
        <source>Zoom vorig</source>
        <translation>Zoom previous</translation>
    </message>
    <message>
        <source>Importeren</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Kabeltype-editor</source>
        <translation>Cable type editor</translation>
    </message>
    <message>
        <source>Type-viewer</source>
        <translation>Type viewer</translation>
    </message>
    <message>
        <source>Views</source>
        <translation>Views</translation>
    </message>
    <message>
        <source>Rapporten</source>
        <translation>Reports</translation>
    </message>
    <message>
        <source>Editor</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>Tijdstip</source>
        <translation>Moment</translation>
    </message>
    <message>
        <source>Bereik</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>Volgende</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Vorige</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>Ongedaan maken</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Opnieuw</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Alle geselecteerde objecten op volgende blad</source>
        <translation>All selected objects on next sheet</translation>
    </message>
    <message>
        <source>Alle geselecteerde objecten op dit blad</source>
        <translation>All selected objects on this sheet</translation>
    </message>
    <message>
        <source>Volgend geselecteerde object op dit blad</source>
        <translation>Next selected object on this sheet</translation>
    </message>
    <message>
        <source>Per e-mail</source>
        <translation>By e-mail</translation>
    </message>
    <message>
        <source>Met het e-mailprogramma</source>
        <translation>With the e-mail program</translation>
    </message>
    <message>
        <source>Met FTP</source>
        <translation>By FTP</translation>
    </message>
    <message>
        <source>Verzenden</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>De locatie verzenden</source>
        <translation>Send the location</translation>
    </message>
    <message>
        <source>Vergelijken met locatie</source>
        <translation>Compare with location</translation>
    </message>
    <message>
        <source>Overnemen uit locatie</source>
        <translation>Take over from location</translation>
    </message>
    <message>
        <source>Toevoegen van locatie</source>
        <translation>Add from location</translation>
    </message>
    <message>
        <source>Pakken</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Twee schillen</source>
        <translation>Two zones</translation>
    </message>
    <message>
        <source>Kruisende</source>
        <translation>Crossing</translation>
    </message>
    <message>
        <source>Gevoeligheid</source>
        <translation>Sensitivity</translation>
    </message>
    <message>
        <source>Meetpunt</source>
        <translation>Measuring point</translation>
    </message>
    <message>
        <source>Uitvoeren</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>Onlangs geopend</source>
        <translation>Recently opened</translation>
    </message>
    <message>
        <source>Ongedaan</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>QAT</source>
        <translation>QAT</translation>
    </message>
    <message>
        <source>Kopieren</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Vervangen</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Alles selecteren</source>
        <translation>Select all</translation>
    </message>
</context>
<context>
    <name>SelecteerType</name>
    <message>
        <source>onbekend</source>
        <translation>unknown</translation>
    </message>
</context>
<context>
    <name>SelectieForm</name>
    <message>
        <source>Naam niet ingevuld!</source>
        <translation>No name filled in!</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>De map voor de instellingen kan niet worden gemaakt:</source>
        <translation>The settings folder cannot be created:</translation>
    </message>
    <message>
        <source>Het FTP-wachtwoord kan niet veilig worden bewaard, omdat er geen sleutelbos beschikbaar is. Het wachtwoord geldt alleen voor deze sessie.</source>
        <translation>The FTP password cannot be stored safely because no keyring is available. The password applies to this session only.</translation>
    </message>
    <message>
        <source>Het instellingenbestand %1 is groter dan 16 MB en is niet gelezen; de standaardinstellingen gelden.</source>
        <translation>The settings file %1 is larger than 16 MB and was not read; the default settings apply.</translation>
    </message>
    <message>
        <source>Het instellingenbestand %1 bevat een regel langer dan 1 MB en is niet gelezen; de standaardinstellingen gelden.</source>
        <translation>The settings file %1 contains a line longer than 1 MB and was not read; the default settings apply.</translation>
    </message>
    <message>
        <source>De instellingen zijn niet opgeslagen: het instellingenbestand %1 is groter dan 16 MB en is ongewijzigd gelaten.</source>
        <translation>The settings were not saved: the settings file %1 is larger than 16 MB and was left unchanged.</translation>
    </message>
    <message>
        <source>De instellingen zijn niet opgeslagen: het instellingenbestand %1 bevat een regel langer dan 1 MB en is ongewijzigd gelaten.</source>
        <translation>The settings were not saved: the settings file %1 contains a line longer than 1 MB and was left unchanged.</translation>
    </message>
</context>
<context>
    <name>TCyclischForm</name>
    <message>
        <source>Ongeldige waarde bij uur</source>
        <translation>Invalid value at hour</translation>
    </message>
    <message>
        <source>Negatieve marge op stroomprofiel</source>
        <translation>Negative margin on current profile</translation>
    </message>
    <message>
        <source>Positieve marge op stroomprofiel</source>
        <translation>Positive margin on current profile</translation>
    </message>
    <message>
        <source>Buistemperatuur bij stroomprofiel</source>
        <translation>Duct temperature at current profile</translation>
    </message>
    <message>
        <source>Buitenmanteltemperatuur bij stroomprofiel</source>
        <translation>Outer sheath temperature at current profile</translation>
    </message>
    <message>
        <source>Dagcyclus</source>
        <translation>Daily cycle</translation>
    </message>
    <message>
        <source>Tijd</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Stroomprofiel</source>
        <translation>Current profile</translation>
    </message>
    <message>
        <source>Geleidertemperatuur bij stroomprofiel</source>
        <translation>Conductor temperature at current profile</translation>
    </message>
    <message>
        <source>uur</source>
        <translation>h</translation>
    </message>
</context>
<context>
    <name>TGevoeligheidsForm</name>
    <message>
        <source>Diepte [m], Grondweerstand [Km/W], T4 [Km/W]</source>
        <translation>Depth [m], Soil resistivity [Km/W], T4 [Km/W]</translation>
    </message>
    <message>
        <source>Diepte [m], Grondweerstand [Km/W]</source>
        <translation>Depth [m], Soil resistivity [Km/W]</translation>
    </message>
    <message>
        <source>Diepte [m], T4 [Km/W]</source>
        <translation>Depth [m], T4 [Km/W]</translation>
    </message>
    <message>
        <source>Diepte [m]</source>
        <translation>Depth [m]</translation>
    </message>
    <message>
        <source>Grondweerstand [Km/W], T4 [Km/W]</source>
        <translation>Soil resistivity [Km/W], T4 [Km/W]</translation>
    </message>
    <message>
        <source>Grondweerstand [Km/W]</source>
        <translation>Soil resistivity [Km/W]</translation>
    </message>
    <message>
        <source>T4 [Km/W]</source>
        <translation>T4 [Km/W]</translation>
    </message>
</context>
<context>
    <name>TGroeiForm</name>
    <message>
        <source>Jaar</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Schaling</source>
        <translation>Scaling</translation>
    </message>
    <message>
        <source>Groei [%/jaar]</source>
        <translation>Growth [%/year]</translation>
    </message>
</context>
<context>
    <name>TKabeltypeEditorForm</name>
    <message>
        <source>Rond</source>
        <translation>Round</translation>
    </message>
    <message>
        <source>Sectorvormig</source>
        <translation>Sector-shaped</translation>
    </message>
    <message>
        <source>Ovaal</source>
        <translation>Oval</translation>
    </message>
    <message>
        <source>Solide</source>
        <translation>Solid</translation>
    </message>
    <message>
        <source>Geslagen</source>
        <translation>Stranded</translation>
    </message>
    <message>
        <source>Compact</source>
        <translation>Compacted</translation>
    </message>
    <message>
        <source>Milliken</source>
        <translation>Milliken</translation>
    </message>
    <message>
        <source>Milliken, geïsoleerd</source>
        <translation>Milliken, insulated wires</translation>
    </message>
    <message>
        <source>Milliken, blank, uni-directioneel</source>
        <translation>Milliken, bare, unidirectional</translation>
    </message>
    <message>
        <source>Milliken, blank, bi-directioneel</source>
        <translation>Milliken, bare, bidirectional</translation>
    </message>
    <message>
        <source>Koper</source>
        <translation>Copper</translation>
    </message>
    <message>
        <source>Aluminium</source>
        <translation>Aluminium</translation>
    </message>
    <message>
        <source>Klasse 2 blank</source>
        <translation>Class 2 plain</translation>
    </message>
    <message>
        <source>Klasse 2 metaal-gecoat</source>
        <translation>Class 2 metal-coated</translation>
    </message>
    <message>
        <source>Klasse 5 blank</source>
        <translation>Class 5 plain</translation>
    </message>
    <message>
        <source>Klasse 5 metaal-gecoat</source>
        <translation>Class 5 metal-coated</translation>
    </message>
    <message>
        <source>Geen</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Intern</source>
        <translation>Internal</translation>
    </message>
    <message>
        <source>Extern</source>
        <translation>External</translation>
    </message>
    <message>
        <source>Zonder buis</source>
        <translation>Ductless</translation>
    </message>
    <message>
        <source>Papier, oliegevuld</source>
        <translation>Paper, oil-filled</translation>
    </message>
    <message>
        <source>Papier, massa-geïmpregneerd</source>
        <translation>Paper, mass-impregnated</translation>
    </message>
    <message>
        <source>Rubber</source>
        <translation>Rubber</translation>
    </message>
    <message>
        <source>Butylrubber</source>
        <translation>Butyl rubber</translation>
    </message>
    <message>
        <source>EPR</source>
        <translation>EPR</translation>
    </message>
    <message>
        <source>PVC</source>
        <translation>PVC</translation>
    </message>
    <message>
        <source>PE</source>
        <translation>PE</translation>
    </message>
    <message>
        <source>XLPE gevuld</source>
        <translation>XLPE, filled</translation>
    </message>
    <message>
        <source>XLPE ongevuld</source>
        <translation>XLPE, unfilled</translation>
    </message>
    <message>
        <source>PPL</source>
        <translation>PPL</translation>
    </message>
    <message>
        <source>Bitumen / jute</source>
        <translation>Bitumen / jute</translation>
    </message>
    <message>
        <source>Polychloropreen</source>
        <translation>Polychloroprene</translation>
    </message>
    <message>
        <source>Papier, oliedruk</source>
        <translation>Paper, oil-pressure</translation>
    </message>
    <message>
        <source>Papier, massa-geïmpregneerd, interne gasdruk</source>
        <translation>Paper, mass-impregnated, internal gas pressure</translation>
    </message>
    <message>
        <source>Papier, pré-geïmpregneerd, interne gasdruk</source>
        <translation>Paper, pre-impregnated, internal gas pressure</translation>
    </message>
    <message>
        <source>Papier, externe gasdruk</source>
        <translation>Paper, external gas pressure</translation>
    </message>
    <message>
        <source>Aluminiumband</source>
        <translation>Aluminium tape</translation>
    </message>
    <message>
        <source>Koperband</source>
        <translation>Copper tape</translation>
    </message>
    <message>
        <source>Gemetaliseerd papier</source>
        <translation>Metallised paper</translation>
    </message>
    <message>
        <source>Metaalband</source>
        <translation>Metal tape</translation>
    </message>
    <message>
        <source>Lood</source>
        <translation>Lead</translation>
    </message>
    <message>
        <source>Staal</source>
        <translation>Steel</translation>
    </message>
    <message>
        <source>Brons</source>
        <translation>Bronze</translation>
    </message>
    <message>
        <source>Roestvrij staal</source>
        <translation>Stainless steel</translation>
    </message>
    <message>
        <source>Afzonderlijk</source>
        <translation>Separate</translation>
    </message>
    <message>
        <source>Gemeenschappelijk</source>
        <translation>Common</translation>
    </message>
    <message>
        <source>Gordel</source>
        <translation>Belted</translation>
    </message>
    <message>
        <source>Geribbeld</source>
        <translation>Corrugated</translation>
    </message>
    <message>
        <source>Pijp-type</source>
        <translation>Pipe-type</translation>
    </message>
    <message>
        <source>Band</source>
        <translation>Tape</translation>
    </message>
    <message>
        <source>Draad</source>
        <translation>Wire</translation>
    </message>
    <message>
        <source>Gemengd</source>
        <translation>Mixed</translation>
    </message>
    <message>
        <source>Lange wikkeling</source>
        <translation>Long lay</translation>
    </message>
    <message>
        <source>Gewikkeld op 54 graden</source>
        <translation>Wound at 54 degrees</translation>
    </message>
    <message>
        <source>Korte wikkeling</source>
        <translation>Short lay</translation>
    </message>
    <message>
        <source>Lagen overlappend gewikkeld</source>
        <translation>Overlapping layers</translation>
    </message>
    <message>
        <source>Unom</source>
        <translation>Unom</translation>
    </message>
    <message>
        <source>Oppervlakte</source>
        <translation>Area</translation>
    </message>
    <message>
        <source>Diameter</source>
        <translation>Diameter</translation>
    </message>
    <message>
        <source>Grootste diameter</source>
        <translation>Largest diameter</translation>
    </message>
    <message>
        <source>Kleinste diameter</source>
        <translation>Smallest diameter</translation>
    </message>
    <message>
        <source>Grootste dia</source>
        <translation>Largest dia</translation>
    </message>
    <message>
        <source>Kleinste dia</source>
        <translation>Smallest dia</translation>
    </message>
    <message>
        <source>Dikte</source>
        <translation>Thickness</translation>
    </message>
    <message>
        <source>Aantal</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Vul eerst de diameter in.</source>
        <translation>Fill in the diameter first.</translation>
    </message>
    <message>
        <source>Vul eerst de dikte in.</source>
        <translation>Fill in the thickness first.</translation>
    </message>
    <message>
        <source>Vul eerst de Dext in.</source>
        <translation>Fill in Dext first.</translation>
    </message>
    <message>
        <source>Vul eerst de Dint in.</source>
        <translation>Fill in Dint first.</translation>
    </message>
    <message>
        <source>Een kabeltype zonder naam kan niet in de kabeltypenlijst worden opgenomen.</source>
        <translation>A cable type without a name cannot join the cable type list.</translation>
    </message>
    <message>
        <source>Een kabeltypenaam mag geen enkel aanhalingsteken (') bevatten.</source>
        <translation>A cable type name may not contain a single quote (').</translation>
    </message>
    <message>
        <source>Er is al een kabeltype met de naam</source>
        <translation>There already is a cable type named</translation>
    </message>
    <message>
        <source>(hoofd- en kleine letters tellen niet).</source>
        <translation>(upper and lower case do not count).</translation>
    </message>
    <message>
        <source>kabeltype is verwijderd.</source>
        <translation>cable type has been deleted.</translation>
    </message>
    <message>
        <source>kabeltypen zijn verwijderd.</source>
        <translation>cable types have been deleted.</translation>
    </message>
    <message>
        <source>Kabeltype is gewijzigd.</source>
        <translation>Cable type has been changed.</translation>
    </message>
    <message>
        <source>kabeltypen zijn gewijzigd.</source>
        <translation>cable types have been changed.</translation>
    </message>
    <message>
        <source>Wilt u de wijzigingen overnemen in de geheugenkabeltypenlijst?</source>
        <translation>Do you want to take the changes over into the cable type list in memory?</translation>
    </message>
    <message>
        <source>De wijzigingen zijn uitsluitend bijgewerkt in de geheugenkabeltypenlijst.</source>
        <translation>The changes have only been made in the cable type list in memory.</translation>
    </message>
    <message>
        <source>De wijzigingen zijn niet bijgewerkt in het kabeltypenbestand!</source>
        <translation>The changes have not been made in the cable type file!</translation>
    </message>
    <message>
        <source>Ga naar Extra|Definities|Type-viewer, Exporteren om de hele geheugenkabeltypenlijst naar een Excel-bestand te exporteren. Kopieer daarna de betreffende rij(en) naar het kabeltypenbestand.</source>
        <translation>Go to Extra|Definitions|Type viewer, Export to export the whole cable type list in memory to an Excel file. Then copy the row(s) concerned into the cable type file.</translation>
    </message>
</context>
<context>
    <name>TKruisendeForm</name>
    <message>
        <source>koper</source>
        <translation>copper</translation>
    </message>
    <message>
        <source>aluminium</source>
        <translation>aluminium</translation>
    </message>
    <message>
        <source>Kabel %1: Opp geleider is 0.</source>
        <translation>Cable %1: the conductor area is 0.</translation>
    </message>
    <message>
        <source>Kabel %1: I_isol is 0.</source>
        <translation>Cable %1: I_isol is 0.</translation>
    </message>
    <message>
        <source>Kabel %1: θ_max ligt onder θamb.</source>
        <translation>Cable %1: θ_max lies below θamb.</translation>
    </message>
    <message>
        <source>Kabel %1: T1, T2, T3 en T4 zijn samen 0.</source>
        <translation>Cable %1: T1, T2, T3 and T4 add up to 0.</translation>
    </message>
    <message>
        <source>Kabel %1: met deze gegevens is geen derating te berekenen.</source>
        <translation>Cable %1: no derating can be calculated from these values.</translation>
    </message>
    <message>
        <source>Kabel 1 en kabel 2 liggen op dezelfde diepte L: ze kruisen niet.</source>
        <translation>Cable 1 and cable 2 lie at the same depth L: they do not cross.</translation>
    </message>
    <message>
        <source>Met deze gegevens is geen derating te berekenen.</source>
        <translation>No derating can be calculated from these values.</translation>
    </message>
    <message>
        <source>Het aantal iteraties ligt niet tussen 1 en %1.</source>
        <translation>The number of iterations does not lie between 1 and %1.</translation>
    </message>
    <message>
        <source>De iteratie stopt in ronde %1: daarin is geen derating te berekenen.</source>
        <translation>The iteration stops in round %1: no derating can be calculated in it.</translation>
    </message>
</context>
<context>
    <name>TNoodstroomForm</name>
    <message>
        <source>%1 (%2 uur)</source>
        <translation>%1 (hour %2)</translation>
    </message>
    <message>
        <source>%1 (%2 - %3 uur)</source>
        <translation>%1 (hours %2 - %3)</translation>
    </message>
    <message>
        <source>Bepaald door %1</source>
        <translation>Governed by %1</translation>
    </message>
</context>
<context>
    <name>TOmgevingForm</name>
    <message>
        <source>Laag</source>
        <translation>Layer</translation>
    </message>
    <message>
        <source>vul dikte en grondweerstand allebei in met een getal groter dan 0, of maak de rij leeg.</source>
        <translation>enter both thickness and ground resistivity as numbers above 0, or clear the row.</translation>
    </message>
</context>
<context>
    <name>TPatroonForm</name>
    <message>
        <source>Vrij</source>
        <translation>Free</translation>
    </message>
    <message>
        <source>Uren van één dag</source>
        <translation>Hours of one day</translation>
    </message>
    <message>
        <source>Halfuren van één dag</source>
        <translation>Half hours of one day</translation>
    </message>
    <message>
        <source>Kwartieren van één dag</source>
        <translation>Quarter hours of one day</translation>
    </message>
    <message>
        <source>Vijf-minuten van één dag</source>
        <translation>Five minutes of one day</translation>
    </message>
    <message>
        <source>Uren van werkdag, zaterdag en zondag</source>
        <translation>Hours of workday, Saturday and Sunday</translation>
    </message>
    <message>
        <source>Halfuren van werkdag, zaterdag en zondag</source>
        <translation>Half hours of workday, Saturday and Sunday</translation>
    </message>
    <message>
        <source>Kwartieren van werkdag, zaterdag en zondag</source>
        <translation>Quarter hours of workday, Saturday and Sunday</translation>
    </message>
    <message>
        <source>Vijf-minuten van werkdag, zaterdag en zondag</source>
        <translation>Five minutes of workday, Saturday and Sunday</translation>
    </message>
    <message>
        <source>Uren van één week</source>
        <translation>Hours of one week</translation>
    </message>
    <message>
        <source>Uren van één week + maandfactoren</source>
        <translation>Hours of one week + month factors</translation>
    </message>
    <message>
        <source>Uren van één week + weekfactoren</source>
        <translation>Hours of one week + week factors</translation>
    </message>
    <message>
        <source>Uren van werkdag, zaterdag en zondag voor alle maanden</source>
        <translation>Hours of workday, Saturday and Sunday for all months</translation>
    </message>
    <message>
        <source>Halfuren van werkdag, zaterdag en zondag voor alle maanden</source>
        <translation>Half hours of workday, Saturday and Sunday for all months</translation>
    </message>
    <message>
        <source>Kwartieren van werkdag, zaterdag en zondag voor alle maanden</source>
        <translation>Quarter hours of workday, Saturday and Sunday for all months</translation>
    </message>
    <message>
        <source>jan</source>
        <translation>Jan</translation>
    </message>
    <message>
        <source>feb</source>
        <translation>Feb</translation>
    </message>
    <message>
        <source>mrt</source>
        <translation>Mar</translation>
    </message>
    <message>
        <source>apr</source>
        <translation>Apr</translation>
    </message>
    <message>
        <source>mei</source>
        <translation>May</translation>
    </message>
    <message>
        <source>jun</source>
        <translation>Jun</translation>
    </message>
    <message>
        <source>jul</source>
        <translation>Jul</translation>
    </message>
    <message>
        <source>aug</source>
        <translation>Aug</translation>
    </message>
    <message>
        <source>sep</source>
        <translation>Sep</translation>
    </message>
    <message>
        <source>okt</source>
        <translation>Oct</translation>
    </message>
    <message>
        <source>nov</source>
        <translation>Nov</translation>
    </message>
    <message>
        <source>dec</source>
        <translation>Dec</translation>
    </message>
    <message>
        <source>januari</source>
        <translation>January</translation>
    </message>
    <message>
        <source>februari</source>
        <translation>February</translation>
    </message>
    <message>
        <source>maart</source>
        <translation>March</translation>
    </message>
    <message>
        <source>april</source>
        <translation>April</translation>
    </message>
    <message>
        <source>juni</source>
        <translation>June</translation>
    </message>
    <message>
        <source>juli</source>
        <translation>July</translation>
    </message>
    <message>
        <source>augustus</source>
        <translation>August</translation>
    </message>
    <message>
        <source>september</source>
        <translation>September</translation>
    </message>
    <message>
        <source>oktober</source>
        <translation>October</translation>
    </message>
    <message>
        <source>november</source>
        <translation>November</translation>
    </message>
    <message>
        <source>december</source>
        <translation>December</translation>
    </message>
    <message>
        <source>maandag</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>dinsdag</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>woensdag</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>donderdag</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>vrijdag</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>zaterdag</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>zondag</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <source>wd</source>
        <translation>wd</translation>
    </message>
    <message>
        <source>za</source>
        <translation>sa</translation>
    </message>
    <message>
        <source>zo</source>
        <translation>su</translation>
    </message>
    <message>
        <source>item</source>
        <translation>item</translation>
    </message>
    <message>
        <source>factor</source>
        <translation>factor</translation>
    </message>
    <message>
        <source>tijd \ dag</source>
        <translation>time \ day</translation>
    </message>
    <message>
        <source>elke dag</source>
        <translation>every day</translation>
    </message>
    <message>
        <source>werkdag</source>
        <translation>workday</translation>
    </message>
    <message>
        <source>maand</source>
        <translation>month</translation>
    </message>
    <message>
        <source>week</source>
        <translation>week</translation>
    </message>
</context>
<context>
    <name>TSelectieFrame</name>
    <message>
        <source>in</source>
        <translation>in</translation>
    </message>
    <message>
        <source>selectie</source>
        <translation>selection</translation>
    </message>
    <message>
        <source>selecties</source>
        <translation>selections</translation>
    </message>
</context>
<context>
    <name>TStapbelastingForm</name>
    <message>
        <source>%1 boven zijn grens van %2 °C vanaf uur %3</source>
        <translation>%1 above its limit of %2 °C from hour %3</translation>
    </message>
    <message>
        <source>%1 boven zijn grens van %2 °C in uur %3 tot %4</source>
        <translation>%1 above its limit of %2 °C in hours %3 to %4</translation>
    </message>
</context>
<context>
    <name>TTweeSchillenForm</name>
    <message>
        <source>ja</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>nee</source>
        <translation>no</translation>
    </message>
    <message>
        <source>3-aderig</source>
        <translation>three-core</translation>
    </message>
    <message>
        <source>1-aderig</source>
        <translation>single-core</translation>
    </message>
    <message>
        <source>platvlak</source>
        <translation>flat</translation>
    </message>
    <message>
        <source>driehoek</source>
        <translation>trefoil</translation>
    </message>
    <message>
        <source>De invoer ligt buiten het bereik van het model: bij g nat %1 geldt het tot pF %2. Tcrit is die bij pF %2; bij een diepere grondwaterstand is het risico niet kleiner.</source>
        <translation>The input lies outside the range of the model: with g wet %1 it holds up to pF %2. Tcrit is the one at pF %2; with deeper groundwater the risk is no smaller.</translation>
    </message>
    <message>
        <source>Geen uitkomst: θomg (%1 °C) moet lager zijn dan θgel (%2 °C).</source>
        <translation>No result: θomg (%1 °C) must be lower than θgel (%2 °C).</translation>
    </message>
    <message>
        <source>Geen uitkomst: het diëlektrisch verlies Wd (%1 W/m) verwarmt de geleider al tot θgel (%2 °C) of hoger.</source>
        <translation>No result: the dielectric loss Wd (%1 W/m) alone heats the conductor to θgel (%2 °C) or above.</translation>
    </message>
</context>
<context>
    <name>TTypeViewForm</name>
    <message>
        <source>Naam</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Aantal geleiders</source>
        <translation>Number of conductors</translation>
    </message>
    <message>
        <source>Vorm van de geleider</source>
        <translation>Conductor shape</translation>
    </message>
    <message>
        <source>Opbouw van de geleider</source>
        <translation>Conductor construction</translation>
    </message>
    <message>
        <source>Materiaal van de geleider</source>
        <translation>Conductor material</translation>
    </message>
    <message>
        <source>Materiaal van de isolatie</source>
        <translation>Insulation material</translation>
    </message>
    <message>
        <source>Materiaal van het scherm</source>
        <translation>Screen material</translation>
    </message>
    <message>
        <source>Materiaal van de afscherming</source>
        <translation>Sheath material</translation>
    </message>
    <message>
        <source>Soort afscherming</source>
        <translation>Sheath type</translation>
    </message>
    <message>
        <source>Materiaal van de bedding</source>
        <translation>Bedding material</translation>
    </message>
    <message>
        <source>Materiaal van de armering</source>
        <translation>Armour material</translation>
    </message>
    <message>
        <source>Armeringsconfiguratie</source>
        <translation>Armour configuration</translation>
    </message>
    <message>
        <source>Soort armering</source>
        <translation>Armour type</translation>
    </message>
    <message>
        <source>Ligging van de draden tapes</source>
        <translation>Lay of the wires or tapes</translation>
    </message>
    <message>
        <source>Materiaal van de buitenmantel</source>
        <translation>Serving material</translation>
    </message>
    <message>
        <source>Soort oliekanaal</source>
        <translation>Oil duct type</translation>
    </message>
    <message>
        <source>Materiaal van de pijp</source>
        <translation>Pipe material</translation>
    </message>
    <message>
        <source>Geleideroppervlakte</source>
        <translation>Conductor cross-section</translation>
    </message>
    <message>
        <source>Diameter van een ronde geleider</source>
        <translation>Diameter of a round conductor</translation>
    </message>
    <message>
        <source>Diameter van een intern oliekanaal</source>
        <translation>Diameter of an internal oil duct</translation>
    </message>
    <message>
        <source>Grootste diameter van een ovale geleider</source>
        <translation>Major diameter of an oval conductor</translation>
    </message>
    <message>
        <source>Kleinste diameter van een ovale geleider</source>
        <translation>Minor diameter of an oval conductor</translation>
    </message>
    <message>
        <source>Eigen Rdc</source>
        <translation>Own Rdc</translation>
    </message>
    <message>
        <source>Eigen ks</source>
        <translation>Own ks</translation>
    </message>
    <message>
        <source>Eigen kp</source>
        <translation>Own kp</translation>
    </message>
    <message>
        <source>Dikte van het isolatiemateriaal tussen geleider en afscherming</source>
        <translation>Thickness of the insulation between conductor and sheath</translation>
    </message>
    <message>
        <source>Dikte van het geleiderscherm</source>
        <translation>Thickness of the conductor screen</translation>
    </message>
    <message>
        <source>Afschermingoppervlakte</source>
        <translation>Sheath cross-section</translation>
    </message>
    <message>
        <source>Externe diameter van een ronde afscherming</source>
        <translation>External diameter of a round sheath</translation>
    </message>
    <message>
        <source>Buitendiameter over de toppen van een geribbelde afscherming</source>
        <translation>Outer diameter over the crests of a corrugated sheath</translation>
    </message>
    <message>
        <source>Buitendiameter over de dalen van een geribbelde afscherming</source>
        <translation>Outer diameter over the troughs of a corrugated sheath</translation>
    </message>
    <message>
        <source>Grootste diameter over de afzonderlijke afscherming van een ovale geleider</source>
        <translation>Major diameter over the separate sheath of an oval conductor</translation>
    </message>
    <message>
        <source>Kleinste diameter over de afzonderlijke afscherming van een ovale geleider</source>
        <translation>Minor diameter over the separate sheath of an oval conductor</translation>
    </message>
    <message>
        <source>Dikte van de afscherming</source>
        <translation>Sheath thickness</translation>
    </message>
    <message>
        <source>Dikte van de beddinglaag</source>
        <translation>Bedding thickness</translation>
    </message>
    <message>
        <source>Interne diameter van de armering</source>
        <translation>Internal diameter of the armour</translation>
    </message>
    <message>
        <source>Externe diameter van de armering</source>
        <translation>External diameter of the armour</translation>
    </message>
    <message>
        <source>Grootste diameter over de afzonderlijke armering</source>
        <translation>Major diameter over the separate armour</translation>
    </message>
    <message>
        <source>Kleinste diameter over de afzonderlijke armering</source>
        <translation>Minor diameter over the separate armour</translation>
    </message>
    <message>
        <source>Diameter van de armeringsdraden</source>
        <translation>Diameter of the armour wires</translation>
    </message>
    <message>
        <source>Oppervlakte van de armeringstape</source>
        <translation>Cross-section of the armour tape</translation>
    </message>
    <message>
        <source>Aantal armeringsdraden</source>
        <translation>Number of armour wires</translation>
    </message>
    <message>
        <source>Interne diameter van de pijp</source>
        <translation>Internal diameter of the pipe</translation>
    </message>
    <message>
        <source>Externe diameter van de pijp</source>
        <translation>External diameter of the pipe</translation>
    </message>
    <message>
        <source>Externe diameter van de kabel</source>
        <translation>External diameter of the cable</translation>
    </message>
    <message>
        <source>Diameter over de geslagen aders</source>
        <translation>Diameter over the laid-up cores</translation>
    </message>
    <message>
        <source>Voorkeur</source>
        <translation>Preferred</translation>
    </message>
    <message>
        <source>Bron</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Alle netwerken</source>
        <translation>All locations</translation>
    </message>
    <message>
        <source>Soort</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Kabeltype</source>
        <translation>Cable type</translation>
    </message>
    <message>
        <source>Profieltype</source>
        <translation>Profile type</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nee</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>Vedits</name>
    <message>
        <source>Ongeldige waarde.</source>
        <translation>Invalid value.</translation>
    </message>
    <message>
        <source>Waarde te groot. Maximaal</source>
        <translation>Value too large. Maximum</translation>
    </message>
    <message>
        <source>Waarde te klein. Minimaal</source>
        <translation>Value too small. Minimum</translation>
    </message>
</context>
<context>
    <name>View</name>
    <message>
        <source>Standaard</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>°C</source>
        <translation>°C</translation>
    </message>
    <message>
        <source>Geleider</source>
        <translation>Conductor</translation>
    </message>
    <message>
        <source>Afscherming</source>
        <translation>Screen</translation>
    </message>
    <message>
        <source>Armering</source>
        <translation>Armour</translation>
    </message>
    <message>
        <source>Buitenmantel</source>
        <translation>Outer sheath</translation>
    </message>
    <message>
        <source>Buis</source>
        <translation>Duct</translation>
    </message>
    <message>
        <source>[niet uitgevoerd]</source>
        <translation>[not run]</translation>
    </message>
    <message>
        <source>De tekstmacro's van deze locatie zijn gestopt: samen mogen ze niet langer dan %1 s duren.</source>
        <translation>The text macros of this location were stopped: together they may take no longer than %1 s.</translation>
    </message>
    <message>
        <source>De tekstmacro's van deze locatie zijn gestopt: samen mogen ze niet meer dan %1 tekens tonen.</source>
        <translation>The text macros of this location were stopped: together they may show no more than %1 characters.</translation>
    </message>
    <message>
        <source>De overige teksten tonen hun macro, gemarkeerd als niet uitgevoerd.</source>
        <translation>The remaining texts show their macro, marked as not run.</translation>
    </message>
</context>
<context>
    <name>Zoeken</name>
    <message>
        <source>Niets gevonden.</source>
        <translation>Nothing found.</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>object</translation>
    </message>
    <message>
        <source>Objecten</source>
        <translation>objects</translation>
    </message>
    <message>
        <source>blad</source>
        <translation>sheet</translation>
    </message>
    <message>
        <source>bladen</source>
        <translation>sheets</translation>
    </message>
    <message>
        <source>geselecteerd op</source>
        <translation>selected on</translation>
    </message>
    <message>
        <source>maar niet op dit</source>
        <translation>but not on this</translation>
    </message>
</context>
<context>
    <name>base</name>
    <message>
        <source>De schijf is vol</source>
        <translation>The disk is full</translation>
    </message>
    <message>
        <source>Geen toestemming om in deze map te schrijven</source>
        <translation>No permission to write in this folder</translation>
    </message>
    <message>
        <source>Het bestandssysteem is alleen-lezen</source>
        <translation>The file system is read-only</translation>
    </message>
    <message>
        <source>De map bestaat niet</source>
        <translation>The folder does not exist</translation>
    </message>
    <message>
        <source>De naam is te lang</source>
        <translation>The name is too long</translation>
    </message>
    <message>
        <source>Te veel symbolische koppelingen</source>
        <translation>Too many symbolic links</translation>
    </message>
    <message>
        <source>Er staat een map met deze naam</source>
        <translation>A folder has this name</translation>
    </message>
    <message>
        <source>Schrijffout</source>
        <translation>Write error</translation>
    </message>
    <message>
        <source>Geen gewoon bestand</source>
        <translation>Not a regular file</translation>
    </message>
    <message>
        <source>Het bestand is alleen-lezen</source>
        <translation>The file is read-only</translation>
    </message>
    <message>
        <source>Het teruggelezen bestand wijkt af van wat is geschreven</source>
        <translation>The file read back differs from what was written</translation>
    </message>
    <message>
        <source>Onvoldoende geheugen</source>
        <translation>Out of memory</translation>
    </message>
    <message>
        <source>De map %1 kan niet worden geopend.</source>
        <translation>The folder %1 cannot be opened.</translation>
    </message>
    <message>
        <source>De uitvoer zou een bestand overschrijven dat de opdracht leest</source>
        <translation>The output would overwrite a file the command reads</translation>
    </message>
    <message>
        <source>De reservekopie van de uitvoer zou een bestand overschrijven dat de opdracht leest</source>
        <translation>The backup of the output would overwrite a file the command reads</translation>
    </message>
    <message>
        <source>Twee uitvoeren in één bestand</source>
        <translation>Two outputs in one file</translation>
    </message>
    <message>
        <source>De uitvoer is de reservekopie van een andere uitvoer</source>
        <translation>The output is the backup of another output</translation>
    </message>
    <message>
        <source>De uitvoer is de reservekopie van een bestand dat de opdracht leest</source>
        <translation>The output is the backup of a file the command reads</translation>
    </message>
    <message>
        <source>en</source>
        <translation>and</translation>
    </message>
    <message>
        <source>het programma zelf, dat nu draait</source>
        <translation>the program itself, which is running</translation>
    </message>
    <message>
        <source>Onverwachte fout (%1)</source>
        <translation>Unexpected error (%1)</translation>
    </message>
    <message>
        <source>De reservekopie kan niet worden gemaakt (%1); het bestand is niet vervangen</source>
        <translation>The backup cannot be made (%1); the file was not replaced</translation>
    </message>
    <message>
        <source>Het bestand is van een andere gebruiker in een gedeelde map</source>
        <translation>The file belongs to another user in a shared folder</translation>
    </message>
    <message>
        <source>De koppeling is van een andere gebruiker in een gedeelde map en wordt niet gevolgd</source>
        <translation>The link belongs to another user in a shared folder and is not followed</translation>
    </message>
    <message>
        <source>Het bestand is tijdens het opslaan door een ander vervangen</source>
        <translation>The file was replaced by someone else during the save</translation>
    </message>
</context>
<context>
    <name>commandline</name>
    <message>
        <source>Onbekende optie: %1.</source>
        <translation>Unknown option: %1.</translation>
    </message>
    <message>
        <source>Waarde ontbreekt bij %1.</source>
        <translation>Value missing after %1.</translation>
    </message>
    <message>
        <source>Kelvo berekent de temperaturen en de toelaatbare stromen van energiekabels
volgens IEC 60287, in vensters. Zonder argument opent het programma het
hoofdvenster; met een argument opent het ook:</source>
        <translation>Kelvo computes the temperatures and the permissible currents of power cables
after IEC 60287, in windows. Without an argument the program opens its main
window; with an argument it also opens:</translation>
    </message>
    <message>
        <source>  LOCATIE.kln         een locatiebestand (ook in de locatiemap van de opties)</source>
        <translation>  LOCATION.kln        a location file (also in the options' locations folder)</translation>
    </message>
    <message>
        <source>  MAP                 elk .kln-bestand in de map</source>
        <translation>  FOLDER              every .kln file in the folder</translation>
    </message>
    <message>
        <source>  URL                 een locatie op het web</source>
        <translation>  URL                 a location on the web</translation>
    </message>
    <message>
        <source>  #1..#9              een locatie van de lijst van recente bestanden</source>
        <translation>  #1..#9              a location of the list of recent files</translation>
    </message>
    <message>
        <source>Opties:</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>  -h, --help          deze uitleg</source>
        <translation>  -h, --help          this help</translation>
    </message>
    <message>
        <source>  --version           programma en versie</source>
        <translation>  --version           program and version</translation>
    </message>
    <message>
        <source>De opties van Qt, doorgegeven aan de vensters (zie de documentatie van Qt):</source>
        <translation>Qt's options, passed on to the windows (see Qt's documentation):</translation>
    </message>
    <message>
        <source>Zonder beeldscherm (DISPLAY en WAYLAND_DISPLAY leeg) openen de vensters niet;
dan rekent kelvo-rate (kelvo-rate --help).</source>
        <translation>Without a display (DISPLAY and WAYLAND_DISPLAY empty) the windows do not open;
kelvo-rate computes without one (kelvo-rate --help).</translation>
    </message>
    <message>
        <source>Afsluitstatus: 0 klaar; 1 de uitvoer niet geschreven; 2 ongeldige argumenten;
3 geen beeldscherm.</source>
        <translation>Exit status: 0 done; 1 the output not written; 2 invalid arguments;
3 no display.</translation>
    </message>
    <message>
        <source>Gebruik: kelvo [--help | --version] [QT-OPTIE]... [LOCATIE.kln | MAP | URL | #1..#9]</source>
        <translation>Usage: kelvo [--help | --version] [QT-OPTION]... [LOCATION.kln | FOLDER | URL | #1..#9]</translation>
    </message>
    <message>
        <source>met een waarde:</source>
        <translation>with a value:</translation>
    </message>
    <message>
        <source>zonder waarde:</source>
        <translation>without a value:</translation>
    </message>
    <message>
        <source>De uitvoer kan niet worden geschreven:</source>
        <translation>The output cannot be written:</translation>
    </message>
    <message>
        <source>DISPLAY en WAYLAND_DISPLAY zijn leeg</source>
        <translation>DISPLAY and WAYLAND_DISPLAY are empty</translation>
    </message>
    <message>
        <source>geen beeldscherm voor de vensters (%1). Zonder beeldscherm rekent kelvo-rate: kelvo-rate --help.</source>
        <translation>no display for the windows (%1). Without a display, kelvo-rate computes: kelvo-rate --help.</translation>
    </message>
</context>
<context>
    <name>date</name>
    <message>
        <source>dd-mm-yyyy</source>
        <translation>dd/mm/yyyy</translation>
    </message>
</context>
<context>
    <name>detailinfo</name>
    <message>
        <source>Geleider    :</source>
        <translation>Conductor   :</translation>
    </message>
    <message>
        <source>Afscherming :</source>
        <translation>Screen      :</translation>
    </message>
    <message>
        <source>Armering    :</source>
        <translation>Armour      :</translation>
    </message>
    <message>
        <source>Buitenmantel:</source>
        <translation>Outer sheath:</translation>
    </message>
    <message>
        <source>Buis        :</source>
        <translation>Duct        :</translation>
    </message>
    <message>
        <source>Diameter   :</source>
        <translation>Diameter   :</translation>
    </message>
    <message>
        <source>Diepte     :</source>
        <translation>Depth      :</translation>
    </message>
    <message>
        <source>Temperatuur:</source>
        <translation>Temperature:</translation>
    </message>
    <message>
        <source>Temperatuur</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>Temperaturen</source>
        <translation>Temperatures</translation>
    </message>
    <message>
        <source>Elektrische gegevens</source>
        <translation>Electrical data</translation>
    </message>
    <message>
        <source>Verliezen</source>
        <translation>Losses</translation>
    </message>
    <message>
        <source>Thermische weerstanden</source>
        <translation>Thermal resistances</translation>
    </message>
    <message>
        <source>Warmtebron</source>
        <translation>Heat source</translation>
    </message>
    <message>
        <source>Warmte     :</source>
        <translation>Heat       :</translation>
    </message>
    <message>
        <source>Meetpunt</source>
        <translation>Measuring point</translation>
    </message>
    <message>
        <source>Circuit</source>
        <translation>Circuit</translation>
    </message>
    <message>
        <source>Capaciteit: </source>
        <translation>Capacitance: </translation>
    </message>
    <message>
        <source>Geleider: </source>
        <translation>Conductor: </translation>
    </message>
    <message>
        <source>Diëlectrisch: </source>
        <translation>Dielectric: </translation>
    </message>
    <message>
        <source>Circuit: </source>
        <translation>Circuit: </translation>
    </message>
    <message>
        <source>Stroom: </source>
        <translation>Current: </translation>
    </message>
</context>
<context>
    <name>grafiek</name>
    <message>
        <source>belastinggraad (%)</source>
        <translation>load factor (%)</translation>
    </message>
    <message>
        <source>I (A)</source>
        <translation>I (A)</translation>
    </message>
    <message>
        <source>Takbelastingpiek</source>
        <translation>Branch load peak</translation>
    </message>
    <message>
        <source>Takstroompiek</source>
        <translation>Branch current peak</translation>
    </message>
    <message>
        <source>De geselecteerde circuits hebben hier geen resultaat. Selecteer circuits met resultaten.</source>
        <translation>The selected circuits have no result here. Select circuits that have results.</translation>
    </message>
    <message>
        <source>Selecteer een of meer circuits om hun resultaten te zien.</source>
        <translation>Select one or more circuits to see their results.</translation>
    </message>
    <message>
        <source>Maximale stroom (A)</source>
        <translation>Maximum current (A)</translation>
    </message>
</context>
<context>
    <name>heatmap</name>
    <message>
        <source>Een heatmap kan alleen worden berekend voor kabels onder de grond zonder gronduitdroging of waar gronduitdroging wordt vermeden.</source>
        <translation>A heat map can only be calculated for buried cables without drying of the soil or where drying is avoided.</translation>
    </message>
    <message>
        <source>Het gebied van de heatmap is te groot: de circuits liggen te ver uit elkaar.</source>
        <translation>The area of the heat map is too large: the circuits lie too far apart.</translation>
    </message>
    <message>
        <source>De heatmap is niet berekend: %1</source>
        <translation>The heat map was not calculated: %1</translation>
    </message>
    <message>
        <source>Onvoldoende geheugen</source>
        <translation>Out of memory</translation>
    </message>
    <message>
        <source>onbekende fout</source>
        <translation>unknown error</translation>
    </message>
</context>
<context>
    <name>info</name>
    <message>
        <source>Grondtemperatuur:</source>
        <translation>Ground temperature:</translation>
    </message>
    <message>
        <source>Grondtemperatuur           :</source>
        <translation>Ground temperature         :</translation>
    </message>
    <message>
        <source>Grondweerstand:</source>
        <translation>Ground thermal resistivity:</translation>
    </message>
    <message>
        <source>Grondweerstand             :</source>
        <translation>Ground thermal resistivity :</translation>
    </message>
    <message>
        <source>Uitdroging:</source>
        <translation>Drying:</translation>
    </message>
    <message>
        <source>Uitdroging                 :</source>
        <translation>Drying                     :</translation>
    </message>
    <message>
        <source>Kritische isotherm:</source>
        <translation>Critical isotherm:</translation>
    </message>
    <message>
        <source>Kritische isotherm         :</source>
        <translation>Critical isotherm          :</translation>
    </message>
    <message>
        <source>Grondweerstand droge grond:</source>
        <translation>Resistivity of dry ground:</translation>
    </message>
    <message>
        <source>Grondweerstand droge grond :</source>
        <translation>Resistivity of dry ground  :</translation>
    </message>
    <message>
        <source>Grondweerstand natte grond:</source>
        <translation>Resistivity of moist ground:</translation>
    </message>
    <message>
        <source>Grondweerstand natte grond :</source>
        <translation>Resistivity of moist ground:</translation>
    </message>
    <message>
        <source>Maximale temperatuur buitenmantel:</source>
        <translation>Maximum outer sheath temperature:</translation>
    </message>
    <message>
        <source>Maximale temp. buitenmantel:</source>
        <translation>Max. outer sheath temp.    :</translation>
    </message>
    <message>
        <source>Luchttemperatuur:</source>
        <translation>Air temperature:</translation>
    </message>
    <message>
        <source>Luchttemperatuur           :</source>
        <translation>Air temperature            :</translation>
    </message>
    <message>
        <source>Zoninstraling:</source>
        <translation>Solar radiation:</translation>
    </message>
    <message>
        <source>Zoninstraling              :</source>
        <translation>Solar radiation            :</translation>
    </message>
    <message>
        <source>Zonintensiteit:</source>
        <translation>Solar intensity:</translation>
    </message>
    <message>
        <source>Zonintensiteit             :</source>
        <translation>Solar intensity            :</translation>
    </message>
    <message>
        <source>Frequentie:</source>
        <translation>Frequency:</translation>
    </message>
    <message>
        <source>Frequentie                 :</source>
        <translation>Frequency                  :</translation>
    </message>
    <message>
        <source>Gelijkbelaste circuits:</source>
        <translation>Equally loaded circuits:</translation>
    </message>
    <message>
        <source>Gelijkbelaste circuits     :</source>
        <translation>Equally loaded circuits    :</translation>
    </message>
    <message>
        <source>ja</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>nee</source>
        <translation>no</translation>
    </message>
    <message>
        <source>Warmtediffusiviteit:</source>
        <translation>Thermal diffusivity:</translation>
    </message>
    <message>
        <source>Warmtediffusiviteit        :</source>
        <translation>Thermal diffusivity        :</translation>
    </message>
    <message>
        <source>Kabels in geul</source>
        <translation>Cables in a trough</translation>
    </message>
    <message>
        <source>Vulling:</source>
        <translation>Filling:</translation>
    </message>
    <message>
        <source>Vulling                    :</source>
        <translation>Filling                    :</translation>
    </message>
    <message>
        <source>Grondweerstand van het zand:</source>
        <translation>Resistivity of the sand:</translation>
    </message>
    <message>
        <source>Effectieve perimeter:</source>
        <translation>Effective perimeter:</translation>
    </message>
    <message>
        <source>Effectieve perimeter       :</source>
        <translation>Effective perimeter        :</translation>
    </message>
    <message>
        <source>Buisbank</source>
        <translation>Duct bank</translation>
    </message>
    <message>
        <source>Diepte:</source>
        <translation>Depth:</translation>
    </message>
    <message>
        <source>Diepte                     :</source>
        <translation>Depth                      :</translation>
    </message>
    <message>
        <source>Hoogte:</source>
        <translation>Height:</translation>
    </message>
    <message>
        <source>Hoogte                     :</source>
        <translation>Height                     :</translation>
    </message>
    <message>
        <source>Breedte:</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>Breedte                    :</source>
        <translation>Width                      :</translation>
    </message>
    <message>
        <source>Thermische weerstand:</source>
        <translation>Thermal resistivity:</translation>
    </message>
    <message>
        <source>Thermische weerstand       :</source>
        <translation>Thermal resistivity        :</translation>
    </message>
    <message>
        <source>Berekening  : temperatuur</source>
        <translation>Calculation : temperature</translation>
    </message>
    <message>
        <source>Berekening  : maximale stroom</source>
        <translation>Calculation : maximum current</translation>
    </message>
    <message>
        <source>Programma:</source>
        <translation>Program:</translation>
    </message>
    <message>
        <source>Programma   :</source>
        <translation>Program     :</translation>
    </message>
    <message>
        <source>Locatie:</source>
        <translation>Location:</translation>
    </message>
    <message>
        <source>Locatie     :</source>
        <translation>Location    :</translation>
    </message>
    <message>
        <source>Datum:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>Datum       :</source>
        <translation>Date        :</translation>
    </message>
    <message>
        <source>Tijd:</source>
        <translation>Time:</translation>
    </message>
    <message>
        <source>Tijd        :</source>
        <translation>Time        :</translation>
    </message>
    <message>
        <source>Info netwerk</source>
        <translation>Location info</translation>
    </message>
    <message>
        <source>Soort        \        Blad</source>
        <translation>Kind         \        Sheet</translation>
    </message>
    <message>
        <source>Totaal</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Circuit</source>
        <translation>Circuit</translation>
    </message>
    <message>
        <source>Geen circuits met temperaturen.</source>
        <translation>No circuits with temperatures.</translation>
    </message>
    <message>
        <source>Stroom</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>Geleider</source>
        <translation>Conductor</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>HELE NETWERK</source>
        <translation>WHOLE LOCATION</translation>
    </message>
    <message>
        <source>ACTIEVE BLAD:</source>
        <translation>ACTIVE SHEET:</translation>
    </message>
</context>
<context>
    <name>kabel</name>
    <message>
        <source>Circuits in bovengrondse geul worden tijdelijk niet berekend.</source>
        <translation>Circuits in a trough above ground are not calculated for the time being.</translation>
    </message>
    <message>
        <source>Te veel circuits voor één berekening (%1, ten hoogste 61): geen circuit berekend, van %2 tot en met %3.</source>
        <translation>Too many circuits for one calculation (%1, at most 61): no circuit calculated, from %2 to %3.</translation>
    </message>
    <message>
        <source>berekend alsof de kabels elkaar raken</source>
        <translation>calculated as if the cables touched</translation>
    </message>
    <message>
        <source>vergrendelde stroom niet gebruikt: gelijkbelaste circuits krijgen samen één stroom.</source>
        <translation>locked current not used: equally loaded circuits get one current together.</translation>
    </message>
    <message>
        <source>ligt binnen</source>
        <translation>lies within</translation>
    </message>
    <message>
        <source>meet de temperatuur aan het oppervlak ervan</source>
        <translation>reads the temperature at its surface</translation>
    </message>
    <message>
        <source>geeft geen warmte af en is berekend zonder de warmte van de andere circuits in de lucht</source>
        <translation>gives off no heat and is calculated without the heat of the other circuits in the air</translation>
    </message>
    <message>
        <source>wordt op</source>
        <translation>is held at</translation>
    </message>
    <message>
        <source>gehouden en neemt daarvoor</source>
        <translation>and takes in</translation>
    </message>
    <message>
        <source>warmte op uit een warmere omgeving</source>
        <translation>of heat from warmer surroundings to stay there</translation>
    </message>
    <message>
        <source>circuit</source>
        <translation>circuit</translation>
    </message>
    <message>
        <source>het circuit %1 is bij het lezen van de locatie weggelaten en zijn warmte zou deze circuits bereiken; herstel het in het locatiebestand en open dat opnieuw, of sla de locatie op zonder dit circuit</source>
        <translation>the circuit %1 was left out when the location was read and its heat would reach these circuits; mend it in the location file and open that again, or save the location without this circuit</translation>
    </message>
    <message>
        <source>de circuits %1 zijn bij het lezen van de locatie weggelaten en hun warmte zou deze circuits bereiken; herstel ze in het locatiebestand en open dat opnieuw, of sla de locatie op zonder deze circuits</source>
        <translation>the circuits %1 were left out when the location was read and their heat would reach these circuits; mend them in the location file and open that again, or save the location without these circuits</translation>
    </message>
    <message>
        <source>Geen berekening</source>
        <translation>No calculation</translation>
    </message>
    <message>
        <source>vastgehouden op</source>
        <translation>held at</translation>
    </message>
    <message>
        <source>de geleider bereikt %1 °C, %2 K boven de toelaatbare %3 °C</source>
        <translation>its conductor reaches %1 °C, %2 K above the permissible %3 °C</translation>
    </message>
    <message>
        <source>het oppervlak bereikt %1 °C, %2 K boven de kritische temperatuur van uitdroging %3 °C</source>
        <translation>its surface reaches %1 °C, %2 K above the critical drying temperature %3 °C</translation>
    </message>
    <message>
        <source>ze worden samen berekend en die berekening gaf geen uitkomst (de melding hiervoor zegt waarom)</source>
        <translation>they are calculated together and that calculation gave no result (the message before this one says why)</translation>
    </message>
    <message>
        <source>ze worden samen berekend met %1, waarvoor geen geldige uitkomst is</source>
        <translation>they are calculated together with %1, for which there is no valid result</translation>
    </message>
    <message>
        <source>Bij het lezen weggelaten: %1; zonder de warmte daarvan is geen circuit berekend.</source>
        <translation>Left out when read: %1; no circuit was calculated without its heat.</translation>
    </message>
    <message>
        <source>De buisbank van %1 × %2 mm valt buiten de vormen waarvoor IEC 60287-2-1 de equivalente straal geeft (de langste zijde korter dan driemaal de kortste).</source>
        <translation>The duct bank of %1 × %2 mm lies outside the shapes for which IEC 60287-2-1 gives the equivalent radius (the longer side shorter than three times the shorter).</translation>
    </message>
    <message>
        <source>De buisbank: de correctie voor de grond buiten de buisbank is genomen met de geometrische factor %1 in plaats van %2 volgens IEC 60287-2-1, %3.</source>
        <translation>The duct bank: the correction for the soil beyond the duct bank is taken with the geometric factor %1 in place of IEC 60287-2-1's %2, %3.</translation>
    </message>
    <message>
        <source>zodat elke kabel in de buisbank blijft tussen het materiaal van de buisbank overal en de grond overal</source>
        <translation>so that every cable in the bank stays between the bank's material everywhere and the soil everywhere</translation>
    </message>
    <message>
        <source>met een equivalente straal die met de buisbank meegroeit, aan de veilige kant voor een buisbank die slechter geleidt dan de grond</source>
        <translation>with an equivalent radius that grows with the bank, on the safe side for a bank that conducts worse than the soil</translation>
    </message>
    <message>
        <source>%1: T4' (tussen kabel en buis) is berekend voor een kabeldiameter van %2 mm, buiten de 25 tot 100 mm waarvoor IEC 60287-2-1 de formule geeft.</source>
        <translation>%1: T4' (between cable and duct) is calculated for a cable diameter of %2 mm, outside the 25 to 100 mm for which IEC 60287-2-1 gives the formula.</translation>
    </message>
    <message>
        <source>Gedeeltelijke uitdroging in de zandgevulde geul: het uitgedroogde zand is gerekend met %1 K·m/W, het zand (%2 K·m/W) maal droge over natte grond (%3 / %4).</source>
        <translation>Partial drying in the sand-filled trough: the dried sand is taken at %1 K·m/W, the sand (%2 K·m/W) times dry over moist ground (%3 / %4).</translation>
    </message>
    <message>
        <source>%1: wervelstroomverliezen aan de veilige kant genomen, de grootste met en zonder de correctie voor twee vlakke circuits naast elkaar; die correctie geldt voor twee circuits op één rij zonder andere stroom dichtbij, en hier ligt ook dichtbij: %2.</source>
        <translation>%1: eddy-current losses taken on the safe side, the larger with and without the correction for two flat circuits side by side; that correction holds for two circuits in one row with no other current close by, and here also close by: %2.</translation>
    </message>
</context>
<context>
    <name>kelvo-rate</name>
    <message>
        <source>Fout bij schrijven naar</source>
        <translation>Error writing to</translation>
    </message>
    <message>
        <source>de standaarduitvoer</source>
        <translation>standard output</translation>
    </message>
    <message>
        <source>--serial en --difference-workbook horen bij --compare</source>
        <translation>--serial and --difference-workbook belong with --compare</translation>
    </message>
    <message>
        <source>--compare rekent, bewaart en toont geen typen</source>
        <translation>--compare calculates, saves and lists no types</translation>
    </message>
    <message>
        <source>Locatiebestand ontbreekt</source>
        <translation>Location file missing</translation>
    </message>
    <message>
        <source>Hoogstens twee typebestanden</source>
        <translation>At most two type files</translation>
    </message>
    <message>
        <source>--no-calc en --max-current sluiten elkaar uit</source>
        <translation>--no-calc and --max-current exclude each other</translation>
    </message>
    <message>
        <source>--heatmap gaat niet samen met --no-calc of --max-current</source>
        <translation>--heatmap does not go with --no-calc or --max-current</translation>
    </message>
    <message>
        <source>Eén analyse tegelijk</source>
        <translation>One analysis at a time</translation>
    </message>
    <message>
        <source>Een analyse gaat niet samen met --no-calc, --max-current of --heatmap</source>
        <translation>An analysis does not go with --no-calc, --max-current or --heatmap</translation>
    </message>
    <message>
        <source>De analyse vraagt --circuit</source>
        <translation>The analysis needs --circuit</translation>
    </message>
    <message>
        <source>--circuit vraagt een analyse</source>
        <translation>--circuit needs an analysis</translation>
    </message>
    <message>
        <source>--iselect vraagt --daily-cycle</source>
        <translation>--iselect needs --daily-cycle</translation>
    </message>
    <message>
        <source>--bands vraagt --heatmap</source>
        <translation>--bands needs --heatmap</translation>
    </message>
    <message>
        <source>--format json en csv gaan niet samen met --report, --compare of --list-types</source>
        <translation>--format json and csv do not go with --report, --compare or --list-types</translation>
    </message>
    <message>
        <source>--save vraagt een locatiebestand</source>
        <translation>--save needs a location file</translation>
    </message>
    <message>
        <source>--heatmap vraagt een locatiebestand</source>
        <translation>--heatmap needs a location file</translation>
    </message>
    <message>
        <source>--report vraagt een locatiebestand en geen analyse of vergelijking</source>
        <translation>--report needs a location file and no analysis or comparison</translation>
    </message>
    <message>
        <source>De analyse vraagt een locatiebestand</source>
        <translation>The analysis needs a location file</translation>
    </message>
    <message>
        <source>Berekening</source>
        <translation>Calculation</translation>
    </message>
    <message>
        <source>Meer locaties en de vorm van de uitvoer</source>
        <translation>Several locations and the form of the output</translation>
    </message>
    <message>
        <source>Overige opties</source>
        <translation>Other options</translation>
    </message>
    <message>
        <source>de toelaatbare stromen in plaats van de temperaturen bij de stromen van de locatie</source>
        <translation>the permissible currents instead of the temperatures at the location's currents</translation>
    </message>
    <message>
        <source>niets berekenen: de waarden zoals ingelezen</source>
        <translation>calculate nothing: the values as read</translation>
    </message>
    <message>
        <source>KAART</source>
        <translation>MAP</translation>
    </message>
    <message>
        <source>ook de temperatuurkaart van de grond, in KAART.tsv (één locatie)</source>
        <translation>also the temperature map of the ground, into MAP.tsv (one location)</translation>
    </message>
    <message>
        <source>de kaart in banden van 5 °C (bij --heatmap)</source>
        <translation>the map in bands of 5 °C (with --heatmap)</translation>
    </message>
    <message>
        <source>NAAM</source>
        <translation>NAME</translation>
    </message>
    <message>
        <source>één circuit in de tijd, met één van:</source>
        <translation>one circuit in time, with one of:</translation>
    </message>
    <message>
        <source>VOOR:NIEUW:UREN</source>
        <translation>BEFORE:NEW:HOURS</translation>
    </message>
    <message>
        <source>temperaturen per uur na een stap van de stroom (A; 1 tot 720 uur)</source>
        <translation>temperatures hour by hour after a step of the current (A; 1 to 720 hours)</translation>
    </message>
    <message>
        <source>VOOR:UREN</source>
        <translation>BEFORE:HOURS</translation>
    </message>
    <message>
        <source>noodstroom voor 1 tot UREN uur na de stroom VOOR (A; 1 tot 168 uur)</source>
        <translation>emergency current for 1 to HOURS hours after the current BEFORE (A; 1 to 168 hours)</translation>
    </message>
    <message>
        <source>PROFIEL</source>
        <translation>PROFILE</translation>
    </message>
    <message>
        <source>cyclische belastbaarheid van een dagprofiel (één percentage per regel)</source>
        <translation>cyclic rating of a daily profile (one percentage per line)</translation>
    </message>
    <message>
        <source>de stroom die 100 % van het profiel is (bij --daily-cycle)</source>
        <translation>the current that is 100 % of the profile (with --daily-cycle)</translation>
    </message>
    <message>
        <source>tsv: de tabel (standaard); json: één JSON-document; csv: een regel per kabel of per uur</source>
        <translation>tsv: the table (default); json: one JSON document; csv: a row per cable or per hour</translation>
    </message>
    <message>
        <source>BESTAND</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>geen voortgang en geen waarschuwingen: alleen de meldingen van wat mislukte</source>
        <translation>no progress and no warnings: only the messages of what failed</translation>
    </message>
    <message>
        <source>WERKBOEK</source>
        <translation>WORKBOOK</translation>
    </message>
    <message>
        <source>de typebibliotheek uit dit werkboek (hoogstens twee keer)</source>
        <translation>the type library from this workbook (at most twice)</translation>
    </message>
    <message>
        <source>de kabeltypen en patroontypen van de bibliotheek</source>
        <translation>the cable types and pattern types of the library</translation>
    </message>
    <message>
        <source>UIT</source>
        <translation>OUT</translation>
    </message>
    <message>
        <source>de locatie na het inlezen opslaan (één locatie)</source>
        <translation>save the location after reading it (one location)</translation>
    </message>
    <message>
        <source>het standaardrapport als tekst, document of werkboek (één locatie)</source>
        <translation>the default report as text, document or workbook (one location)</translation>
    </message>
    <message>
        <source>ANDERE</source>
        <translation>OTHER</translation>
    </message>
    <message>
        <source>de locatie vergelijken met een andere, zonder berekening</source>
        <translation>compare the location with another one, without calculating</translation>
    </message>
    <message>
        <source>de vergelijking zonder parallelle lussen</source>
        <translation>the comparison without parallel loops</translation>
    </message>
    <message>
        <source>het verschilwerkboek opslaan</source>
        <translation>save the difference workbook</translation>
    </message>
    <message>
        <source>de rekenhulpen van tab Extra: twee zones en kruisende kabels</source>
        <translation>the calculators of tab Extra: two zones and crossing cables</translation>
    </message>
    <message>
        <source>deze uitleg</source>
        <translation>this help</translation>
    </message>
    <message>
        <source>programma en versie</source>
        <translation>program and version</translation>
    </message>
    <message>
        <source>stroom voor en nieuwe stroom in A, 1 tot 720 uur</source>
        <translation>current before and new current in A, 1 to 720 hours</translation>
    </message>
    <message>
        <source>stroom voor in A, 1 tot 168 uur</source>
        <translation>current before in A, 1 to 168 hours</translation>
    </message>
    <message>
        <source>1 tot 1024 tegelijk</source>
        <translation>1 to 1024 at once</translation>
    </message>
    <message>
        <source>Punten van de heatmap zonder temperatuur</source>
        <translation>Points of the heat map without a temperature</translation>
    </message>
    <message>
        <source>Fout bij openen</source>
        <translation>Error opening</translation>
    </message>
    <message>
        <source>Meer dan 168 uren in</source>
        <translation>More than 168 hours in</translation>
    </message>
    <message>
        <source>Ongeldig percentage in</source>
        <translation>Invalid percentage in</translation>
    </message>
    <message>
        <source>regel</source>
        <translation>line</translation>
    </message>
    <message>
        <source>Geen circuit met de naam</source>
        <translation>No circuit named</translation>
    </message>
    <message>
        <source>geen kabelcircuit; het verloop in de tijd wordt alleen voor kabels berekend.</source>
        <translation>no cable circuit; the course in time is calculated for cables only.</translation>
    </message>
    <message>
        <source>Geen betrouwbaar resultaat voor dit circuit.</source>
        <translation>No reliable result for this circuit.</translation>
    </message>
    <message>
        <source>De standaardinvoer kan niet worden gelezen</source>
        <translation>Standard input cannot be read</translation>
    </message>
    <message>
        <source>Fout bij opslaan</source>
        <translation>Error saving</translation>
    </message>
    <message>
        <source>is geen geheel getal van 1 tot 1024</source>
        <translation>is no whole number from 1 to 1024</translation>
    </message>
    <message>
        <source>De lijst Configuratie biedt</source>
        <translation>The list Configuration offers</translation>
    </message>
    <message>
        <source>niet bij dit type kabel</source>
        <translation>not with this type of cable</translation>
    </message>
    <message>
        <source>De lijst Aantal circuits biedt</source>
        <translation>The list Number of circuits offers</translation>
    </message>
    <message>
        <source>niet bij deze configuratie</source>
        <translation>not with this configuration</translation>
    </message>
    <message>
        <source>geen kabelcircuit met resultaten</source>
        <translation>no cable circuit with results</translation>
    </message>
    <message>
        <source>Eén rekenhulp tegelijk</source>
        <translation>One calculator at a time</translation>
    </message>
    <message>
        <source>Waarde ontbreekt bij</source>
        <translation>Value missing for</translation>
    </message>
    <message>
        <source>--circuit vraagt een naam en een locatiebestand</source>
        <translation>--circuit needs a name and a location file</translation>
    </message>
    <message>
        <source>Onbekende optie</source>
        <translation>Unknown option</translation>
    </message>
    <message>
        <source>Te veel circuits om over te nemen</source>
        <translation>Too many circuits to take over</translation>
    </message>
    <message>
        <source>Onbekende naam</source>
        <translation>Unknown name</translation>
    </message>
    <message>
        <source>Naam twee keer gegeven</source>
        <translation>Name given twice</translation>
    </message>
    <message>
        <source>Ongeldige waarde bij</source>
        <translation>Invalid value for</translation>
    </message>
    <message>
        <source>LOCATIE</source>
        <translation>LOCATION</translation>
    </message>
    <message>
        <source>NAAM=WAARDE</source>
        <translation>NAME=VALUE</translation>
    </message>
    <message>
        <source>Berekend</source>
        <translation>Calculated</translation>
    </message>
    <message>
        <source>van</source>
        <translation>of</translation>
    </message>
    <message>
        <source>locaties</source>
        <translation>locations</translation>
    </message>
    <message>
        <source>Onbekende fout</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>Map niet te lezen</source>
        <translation>Folder cannot be read</translation>
    </message>
    <message>
        <source>Geen locatiebestanden (.kln) in</source>
        <translation>No location files (.kln) in</translation>
    </message>
    <message>
        <source>De run is afgebroken</source>
        <translation>The run broke off</translation>
    </message>
    <message>
        <source>Meer dan één locatiebestand</source>
        <translation>More than one location file</translation>
    </message>
    <message>
        <source>--save, --heatmap, --report en --list-types nemen één locatiebestand</source>
        <translation>--save, --heatmap, --report and --list-types take one location file</translation>
    </message>
    <message>
        <source>gevonden</source>
        <translation>found</translation>
    </message>
    <message>
        <source>De standaardinvoer is één locatie</source>
        <translation>Standard input is one location</translation>
    </message>
    <message>
        <source>MAP</source>
        <translation>FOLDER</translation>
    </message>
    <message>
        <source>Gebruik</source>
        <translation>Usage</translation>
    </message>
    <message>
        <source>OPTIE</source>
        <translation>OPTION</translation>
    </message>
    <message>
        <source>Berekent de temperaturen (of de toelaatbare stromen) van de circuits van locaties en schrijft per circuit een regel met de stroom, de temperaturen, de verliezen en de thermische weerstanden, gescheiden door tabs. Een map staat voor de .kln-bestanden erin, - voor de standaardinvoer; na -- is elk argument een locatie. Meldingen gaan naar de standaardfout.</source>
        <translation>Calculates the temperatures (or the permissible currents) of the circuits of locations and writes a line per circuit with the current, the temperatures, the losses and the thermal resistances, separated by tabs. A folder stands for the .kln files in it, - for standard input; after -- every argument is a location. Messages go to standard error.</translation>
    </message>
    <message>
        <source>De taal volgt de locale (LC_ALL, LC_MESSAGES, LANG): Nederlands bij nl, anders Engels. KELVO_THREADS geeft het aantal rekendraden zonder -j (1 tot 1024).</source>
        <translation>The language follows the locale (LC_ALL, LC_MESSAGES, LANG): Dutch for nl, English otherwise. KELVO_THREADS gives the number of calculating threads without -j (1 to 1024).</translation>
    </message>
    <message>
        <source>Afsluitstatus: 0 klaar; 1 een locatie niet gelezen of geweigerd, of een berekening mislukt; 2 ongeldige argumenten; 3 uitvoer verloren: schrijven naar de standaarduitvoer of een bestand mislukte; 4 de run brak af op een fout van het programma zelf (zoals te weinig geheugen). Meer in docs/driver.md (geïnstalleerd: /usr/share/doc/kelvo-tools/driver.md).</source>
        <translation>Exit status: 0 done; 1 a location not read or refused, or a calculation failed; 2 invalid arguments; 3 output lost: writing to standard output or a file failed; 4 the run broke off on an error of the program itself (such as too little memory). More in docs/driver.md (installed: /usr/share/doc/kelvo-tools/driver.md).</translation>
    </message>
    <message>
        <source>en</source>
        <translation>and</translation>
    </message>
    <message>
        <source>--two-zone en --crossing staan voor alle andere opties</source>
        <translation>--two-zone and --crossing come before all other options</translation>
    </message>
    <message>
        <source>Leeg argument</source>
        <translation>Empty argument</translation>
    </message>
    <message>
        <source>argument</source>
        <translation>argument</translation>
    </message>
    <message>
        <source>Dubbele optie</source>
        <translation>Option given twice</translation>
    </message>
    <message>
        <source>Geen waarde bij</source>
        <translation>No value for</translation>
    </message>
    <message>
        <source>kent</source>
        <translation>takes</translation>
    </message>
    <message>
        <source>De locatie heeft %1 circuits naast elkaar op deze diepte; het model kent hier alleen het aantal dat de lijst biedt.</source>
        <translation>The location has %1 circuits side by side at this depth; the model knows only the numbers the list offers here.</translation>
    </message>
    <message>
        <source>meer dan</source>
        <translation>more than</translation>
    </message>
    <message>
        <source>Onvoldoende geheugen: de run is afgebroken</source>
        <translation>Out of memory: the run broke off</translation>
    </message>
    <message>
        <source>in de huidige map niet gebruikt (--types kiest een typebestand); gelezen:</source>
        <translation>in the current folder not used (--types chooses a type workbook); read:</translation>
    </message>
    <message>
        <source>de locatie</source>
        <translation>the location</translation>
    </message>
    <message>
        <source>een locatie; alleen --save schrijft over een locatie</source>
        <translation>a location; only --save writes over a location</translation>
    </message>
    <message>
        <source>N locaties tegelijk, hoogstens één per processor die het programma mag gebruiken (standaard: zoveel; KELVO_THREADS=N telt N processoren)</source>
        <translation>N locations at once, at most one per processor the program may use (default: that many; KELVO_THREADS=N counts N processors)</translation>
    </message>
    <message>
        <source>de uitvoer in BESTAND in plaats van op de standaarduitvoer (-: de standaarduitvoer; met --report docx of xlsx het document zelf)</source>
        <translation>the output into FILE instead of standard output (-: standard output; with --report docx or xlsx the document itself)</translation>
    </message>
    <message>
        <source>Met --format json of csv gaat geen ander bestand naar de uitvoer</source>
        <translation>With --format json or csv no other file goes to the output</translation>
    </message>
    <message>
        <source>Het profiel %1 is te groot: %2; de grens is %3.</source>
        <translation>The profile %1 is too large: %2; the limit is %3.</translation>
    </message>
</context>
<context>
    <name>kelvo::AnalyseForm</name>
    <message>
        <source>Geen betrouwbaar resultaat voor dit circuit.</source>
        <translation>No reliable result for this circuit.</translation>
    </message>
</context>
<context>
    <name>kelvo::HelpWindow</name>
    <message>
        <source>Kelvo help</source>
        <translation>Kelvo help</translation>
    </message>
    <message>
        <source>Terug</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Naar de vorige pagina (Alt+Links)</source>
        <translation>To the previous page (Alt+Left)</translation>
    </message>
    <message>
        <source>Vooruit</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>Naar de volgende pagina (Alt+Rechts)</source>
        <translation>To the next page (Alt+Right)</translation>
    </message>
    <message>
        <source>Inhoud</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Naar de inhoud van de help</source>
        <translation>To the contents of the help</translation>
    </message>
    <message>
        <source>In browser openen</source>
        <translation>Open in browser</translation>
    </message>
    <message>
        <source>Deze pagina in de webbrowser van het bureaublad openen</source>
        <translation>Open this page in the desktop web browser</translation>
    </message>
</context>
<context>
    <name>kelvo::KelvoApplication</name>
    <message>
        <source>Onvoldoende geheugen</source>
        <translation>Insufficient memory</translation>
    </message>
    <message>
        <source>Onbekende fout</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>Een opdracht is afgebroken door een fout: %1</source>
        <translation>A command was stopped by an error: %1</translation>
    </message>
    <message>
        <source>De opdracht "%1" is afgebroken door een fout: %2</source>
        <translation>The command "%1" was stopped by an error: %2</translation>
    </message>
    <message>
        <source>De open locaties blijven open; sla ze op.</source>
        <translation>The open locations stay open; save them.</translation>
    </message>
</context>
<context>
    <name>kelvo::KelvoDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Annuleren</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>kelvo::MacroSearchDialog</name>
    <message>
        <source>Vervangen</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Zoeken</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>&amp;Zoeken naar:</source>
        <translation>Fi&amp;nd what:</translation>
    </message>
    <message>
        <source>&amp;Vervangen door:</source>
        <translation>Re&amp;place with:</translation>
    </message>
    <message>
        <source>&amp;Hoofdlettergevoelig</source>
        <translation>Match &amp;case</translation>
    </message>
    <message>
        <source>Volgende &amp;vervangen</source>
        <translation>&amp;Replace next</translation>
    </message>
    <message>
        <source>Volgende &amp;zoeken</source>
        <translation>Find &amp;next</translation>
    </message>
    <message>
        <source>&amp;Vervangen</source>
        <translation>&amp;Replace</translation>
    </message>
    <message>
        <source>&amp;Alles vervangen</source>
        <translation>Replace &amp;all</translation>
    </message>
    <message>
        <source>Sluiten</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>kelvo::ObjectRijenView</name>
    <message>
        <source>Alles selecteren</source>
        <translation>Select all</translation>
    </message>
</context>
<context>
    <name>kelvo::PreloadForm</name>
    <message>
        <source>Voorbelasting</source>
        <translation>Current before</translation>
    </message>
    <message>
        <source>Tijd</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>uur</source>
        <translation>h</translation>
    </message>
    <message>
        <source>Marks</source>
        <translation>Marks</translation>
    </message>
    <message>
        <source>Grafiek kopiëren</source>
        <translation>Copy chart</translation>
    </message>
    <message>
        <source>Sluiten</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Tijd [uur]</source>
        <translation>Time [h]</translation>
    </message>
</context>
<context>
    <name>kelvo::QtPrintPort</name>
    <message>
        <source>Niet afgedrukt wegens een tekenfout:</source>
        <translation>Not printed because of a drawing error:</translation>
    </message>
    <message>
        <source>Stoppen</source>
        <translation>Stop</translation>
    </message>
</context>
<context>
    <name>kelvo::RibbonApplicationMenu</name>
    <message>
        <source>Vastzetten in de lijst</source>
        <translation>Pin to the list</translation>
    </message>
</context>
<context>
    <name>kelvo::RibbonBar</name>
    <message>
        <source>Bestand</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Lint minimaliseren</source>
        <translation>Minimise the ribbon</translation>
    </message>
    <message>
        <source>Werkbalk Snelle toegang aanpassen</source>
        <translation>Customise the Quick Access Toolbar</translation>
    </message>
</context>
<context>
    <name>kelvo::TAboutBox</name>
    <message>
        <source>Versie</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Temperaturen en toelaatbare stroom van kabelverbindingen volgens IEC 60287.</source>
        <translation>Temperatures and permissible current of cable connections after IEC 60287.</translation>
    </message>
    <message>
        <source>De uitkomsten zijn een hulpmiddel bij het ontwerp. De gebruiker blijft verantwoordelijk voor de invoer, voor de toetsing van de uitkomsten en voor de beslissingen die erop worden genomen.</source>
        <translation>The results are an aid to design. The user remains responsible for the input, for checking the results and for the decisions based on them.</translation>
    </message>
</context>
<context>
    <name>kelvo::TBeeldFrame</name>
    <message>
        <source>Kleur</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Klik om de kleur te kiezen</source>
        <translation>Click to choose the colour</translation>
    </message>
    <message>
        <source>Grootte</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Dikte</source>
        <translation>Thickness</translation>
    </message>
    <message>
        <source>Stijl</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>Tekstkleur</source>
        <translation>Text colour</translation>
    </message>
    <message>
        <source>Tekstgrootte</source>
        <translation>Text size</translation>
    </message>
    <message>
        <source>Lettertype</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Tekststijl</source>
        <translation>Text style</translation>
    </message>
    <message>
        <source>Vet</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>V</source>
        <translation>B</translation>
    </message>
    <message>
        <source>Cursief</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>C</source>
        <translation>I</translation>
    </message>
    <message>
        <source>Onderstreept</source>
        <translation>Underline</translation>
    </message>
    <message>
        <source>O</source>
        <translation>U</translation>
    </message>
    <message>
        <source>Geen tekst</source>
        <translation>No text</translation>
    </message>
    <message>
        <source>Op de kop</source>
        <translation>Upside down</translation>
    </message>
</context>
<context>
    <name>kelvo::TBijzonderhedenForm</name>
    <message>
        <source>Bijzonderheid</source>
        <translation>Particulars</translation>
    </message>
    <message>
        <source>Tekst</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Tekst:</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>In</source>
        <translation>In</translation>
    </message>
    <message>
        <source>&amp;Kenmerk</source>
        <translation>&amp;Characteristic</translation>
    </message>
    <message>
        <source>&amp;Waarde</source>
        <translation>&amp;Value</translation>
    </message>
    <message>
        <source>Opties</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>&amp;Identieke hoofdletters/kleine letters</source>
        <translation>Match &amp;case</translation>
    </message>
    <message>
        <source>&amp;Heel woord</source>
        <translation>&amp;Whole word</translation>
    </message>
    <message>
        <source>Precies identiek</source>
        <translation>Exactly identical</translation>
    </message>
    <message>
        <source>Het jokerteken is het sterretje</source>
        <translation>The wildcard is the asterisk</translation>
    </message>
    <message>
        <source>&amp;Jokerteken gebruiken</source>
        <translation>Use &amp;wildcard</translation>
    </message>
    <message>
        <source>Kenmerk</source>
        <translation>Characteristic</translation>
    </message>
    <message>
        <source>Kenmerk en waarde</source>
        <translation>Characteristic and value</translation>
    </message>
    <message>
        <source>Waarde</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Lijst</source>
        <translation>List</translation>
    </message>
    <message>
        <source>Component</source>
        <translation>Component</translation>
    </message>
    <message>
        <source>Naam</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Bijzonderheid verwijderen</source>
        <translation>Delete particulars</translation>
    </message>
    <message>
        <source>Bijzonderheid selecteren</source>
        <translation>Select particulars</translation>
    </message>
</context>
<context>
    <name>kelvo::TBijzonderhedenFrame</name>
    <message>
        <source>Kenmerk</source>
        <translation>Characteristic</translation>
    </message>
    <message>
        <source>Waarde</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Ga naar</source>
        <translation>Go to</translation>
    </message>
    <message>
        <source>Bladeren</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>Creatie:</source>
        <translation>Created:</translation>
    </message>
    <message>
        <source>Mutatie:</source>
        <translation>Changed:</translation>
    </message>
    <message>
        <source>Revisie:</source>
        <translation>Revision:</translation>
    </message>
    <message>
        <source>Knippen</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Kopiëren</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Plakken</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Alles kopiëren</source>
        <translation>Copy all</translation>
    </message>
    <message>
        <source>Alles plakken</source>
        <translation>Paste all</translation>
    </message>
    <message>
        <source>Bladeren...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>Niet gevonden:</source>
        <translation>Not found:</translation>
    </message>
    <message>
        <source>Dit is een programma of script. Wilt u het starten?</source>
        <translation>This is a program or script. Do you want to start it?</translation>
    </message>
    <message>
        <source>In dit webadres staan waarden van omgevingsvariabelen. Wilt u het openen?</source>
        <translation>This web address holds values of environment variables. Do you want to open it?</translation>
    </message>
    <message>
        <source>Kan niet openen:</source>
        <translation>Cannot open:</translation>
    </message>
    <message>
        <source>Selecteer bestand</source>
        <translation>Select file</translation>
    </message>
    <message>
        <source>Alle bestanden (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Gewijzigd</source>
        <translation>Modified</translation>
    </message>
</context>
<context>
    <name>kelvo::TBuisbankForm</name>
    <message>
        <source>Buisbank</source>
        <translation>Duct bank</translation>
    </message>
    <message>
        <source>Algemeen</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Naam</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Naam van het kader</source>
        <translation>Name of the frame</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Diepte</source>
        <translation>Depth</translation>
    </message>
    <message>
        <source>Hoogte</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Breedte</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Thermische weerstand</source>
        <translation>Thermal resistivity</translation>
    </message>
    <message>
        <source>Bijzonderheden</source>
        <translation>Particulars</translation>
    </message>
    <message>
        <source>Presentatie</source>
        <translation>Presentation</translation>
    </message>
    <message>
        <source>Opvulling</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>Kleur</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Klik om de kleur te kiezen</source>
        <translation>Click to choose the colour</translation>
    </message>
    <message>
        <source>Selectie</source>
        <translation>Selection</translation>
    </message>
    <message>
        <source>Geen naam</source>
        <translation>No name</translation>
    </message>
</context>
<context>
    <name>kelvo::TCircuitForm</name>
    <message>
        <source>Circuit</source>
        <translation>Circuit</translation>
    </message>
    <message>
        <source>Algemeen</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Naam</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Naam van het circuit</source>
        <translation>Name of the circuit</translation>
    </message>
    <message>
        <source>Kabeltype</source>
        <translation>Cable type</translation>
    </message>
    <message>
        <source>Filter...</source>
        <translation>Filter...</translation>
    </message>
    <message>
        <source>Kabeltypefilter</source>
        <translation>Cable type filter</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Diepte</source>
        <translation>Depth</translation>
    </message>
    <message>
        <source>Centrumdiepte</source>
        <translation>Depth of the centre</translation>
    </message>
    <message>
        <source>Boven --&gt; centrum</source>
        <translation>Top --&gt; centre</translation>
    </message>
    <message>
        <source>Diepte van de bovenkant omrekenen naar de diepte van het centrum</source>
        <translation>Convert the depth of the top into the depth of the centre</translation>
    </message>
    <message>
        <source>Maximale geleidertemperatuur</source>
        <translation>Maximum conductor temperature</translation>
    </message>
    <message>
        <source>Fasevolgorde</source>
        <translation>Phase sequence</translation>
    </message>
    <message>
        <source>Rechtsdraaiend</source>
        <translation>Clockwise</translation>
    </message>
    <message>
        <source>Linksdraaiend</source>
        <translation>Anticlockwise</translation>
    </message>
    <message>
        <source>Aardschermverbinding</source>
        <translation>Screen bonding</translation>
    </message>
    <message>
        <source>Aan één kant</source>
        <translation>Single point</translation>
    </message>
    <message>
        <source>Aan beide kanten</source>
        <translation>Both ends</translation>
    </message>
    <message>
        <source>Cross bonding</source>
        <translation>Cross bonding</translation>
    </message>
    <message>
        <source>Transpositie</source>
        <translation>Transposition</translation>
    </message>
    <message>
        <source>Niet-ideale cross bonding</source>
        <translation>Non-ideal cross bonding</translation>
    </message>
    <message>
        <source>Stroom</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>Vergrendelen</source>
        <translation>Lock</translation>
    </message>
    <message>
        <source>Eigen T4</source>
        <translation>Own T4</translation>
    </message>
    <message>
        <source>In de grond</source>
        <translation>In the ground</translation>
    </message>
    <message>
        <source>Configuratie</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>Drie-aderig</source>
        <translation>Three-core</translation>
    </message>
    <message>
        <source>Driehoek</source>
        <translation>Trefoil</translation>
    </message>
    <message>
        <source>Plat</source>
        <translation>Flat</translation>
    </message>
    <message>
        <source>Kabelafstand</source>
        <translation>Cable spacing</translation>
    </message>
    <message>
        <source>Kabelafstand: de buitendiameter</source>
        <translation>Cable spacing: the outer diameter</translation>
    </message>
    <message>
        <source>Kabelafstand: tweemaal de buitendiameter</source>
        <translation>Cable spacing: twice the outer diameter</translation>
    </message>
    <message>
        <source>In buis</source>
        <translation>In duct</translation>
    </message>
    <message>
        <source>Alle kabels in één buis</source>
        <translation>All cables in one duct</translation>
    </message>
    <message>
        <source>Buis</source>
        <translation>Duct</translation>
    </message>
    <message>
        <source>Materiaal</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Asbest</source>
        <translation>Asbestos</translation>
    </message>
    <message>
        <source>Vezel</source>
        <translation>Fibre</translation>
    </message>
    <message>
        <source>PVC</source>
        <translation>PVC</translation>
    </message>
    <message>
        <source>PE</source>
        <translation>PE</translation>
    </message>
    <message>
        <source>PVC gevuld met bentoniet</source>
        <translation>PVC filled with bentonite</translation>
    </message>
    <message>
        <source>PVC gevuld met water</source>
        <translation>PVC filled with water</translation>
    </message>
    <message>
        <source>PE gevuld met bentoniet</source>
        <translation>PE filled with bentonite</translation>
    </message>
    <message>
        <source>PE gevuld met water</source>
        <translation>PE filled with water</translation>
    </message>
    <message>
        <source>geen</source>
        <translation>none</translation>
    </message>
    <message>
        <source>PVC gevuld met 0,4 Km/W</source>
        <translation>PVC filled with 0.4 Km/W</translation>
    </message>
    <message>
        <source>PVC gevuld met 0,5 Km/W</source>
        <translation>PVC filled with 0.5 Km/W</translation>
    </message>
    <message>
        <source>PVC gevuld met 0,6 Km/W</source>
        <translation>PVC filled with 0.6 Km/W</translation>
    </message>
    <message>
        <source>PVC gevuld met 0,7 Km/W</source>
        <translation>PVC filled with 0.7 Km/W</translation>
    </message>
    <message>
        <source>PVC gevuld met 0,8 Km/W</source>
        <translation>PVC filled with 0.8 Km/W</translation>
    </message>
    <message>
        <source>PE gevuld met 0,4 Km/W</source>
        <translation>PE filled with 0.4 Km/W</translation>
    </message>
    <message>
        <source>PE gevuld met 0,5 Km/W</source>
        <translation>PE filled with 0.5 Km/W</translation>
    </message>
    <message>
        <source>PE gevuld met 0,6 Km/W</source>
        <translation>PE filled with 0.6 Km/W</translation>
    </message>
    <message>
        <source>PE gevuld met 0,7 Km/W</source>
        <translation>PE filled with 0.7 Km/W</translation>
    </message>
    <message>
        <source>PE gevuld met 0,8 Km/W</source>
        <translation>PE filled with 0.8 Km/W</translation>
    </message>
    <message>
        <source>Binnendiameter</source>
        <translation>Inner diameter</translation>
    </message>
    <message>
        <source>Buitendiameter</source>
        <translation>Outer diameter</translation>
    </message>
    <message>
        <source>In lucht</source>
        <translation>In air</translation>
    </message>
    <message>
        <source>Enkele kabel</source>
        <translation>Single cable</translation>
    </message>
    <message>
        <source>Enkele 1-aderig kabel</source>
        <translation>Single one-core cable</translation>
    </message>
    <message>
        <source>Twee rakende kabels, horizontaal</source>
        <translation>Two touching cables, horizontal</translation>
    </message>
    <message>
        <source>Drie rakende kabels, driehoek</source>
        <translation>Three touching cables, trefoil</translation>
    </message>
    <message>
        <source>Drie rakende kabels, horizontaal</source>
        <translation>Three touching cables, horizontal</translation>
    </message>
    <message>
        <source>Twee rakende kabels, verticaal</source>
        <translation>Two touching cables, vertical</translation>
    </message>
    <message>
        <source>Twee kabels De uit elkaar, verticaal</source>
        <translation>Two cables De apart, vertical</translation>
    </message>
    <message>
        <source>Drie rakende kabels, verticaal</source>
        <translation>Three touching cables, vertical</translation>
    </message>
    <message>
        <source>Drie kabels De uit elkaar, verticaal</source>
        <translation>Three cables De apart, vertical</translation>
    </message>
    <message>
        <source>Enkele kabel tegen muur</source>
        <translation>Single cable against a wall</translation>
    </message>
    <message>
        <source>Drie kabels tegen muur, driehoek</source>
        <translation>Three cables against a wall, trefoil</translation>
    </message>
    <message>
        <source>Kabels in groepen</source>
        <translation>Cables in groups</translation>
    </message>
    <message>
        <source>Groepen</source>
        <translation>Groups</translation>
    </message>
    <message>
        <source>Aantal horizontale circuits</source>
        <translation>Number of horizontal circuits</translation>
    </message>
    <message>
        <source>Afstand</source>
        <translation>Spacing</translation>
    </message>
    <message>
        <source>Aantal verticale circuits</source>
        <translation>Number of vertical circuits</translation>
    </message>
    <message>
        <source>Minor secties</source>
        <translation>Minor sections</translation>
    </message>
    <message>
        <source>Lengte</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Minor sectie</source>
        <translation>Minor section</translation>
    </message>
    <message>
        <source>Bijzonderheden</source>
        <translation>Particulars</translation>
    </message>
    <message>
        <source>Notitie</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Presentatie</source>
        <translation>Presentation</translation>
    </message>
</context>
<context>
    <name>kelvo::TCompanyInfoForm</name>
    <message>
        <source>Kopiëren</source>
        <translation>Copy</translation>
    </message>
</context>
<context>
    <name>kelvo::TConfiguratieForm</name>
    <message>
        <source>Configuratie</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>Verlaten startmap</source>
        <translation>Former start folder</translation>
    </message>
    <message>
        <source>Wordt in principe niet meer gebruikt</source>
        <translation>Is no longer used as a rule</translation>
    </message>
    <message>
        <source>Setmap</source>
        <translation>Set folder</translation>
    </message>
    <message>
        <source>Selecteer startmap</source>
        <translation>Select start folder</translation>
    </message>
    <message>
        <source>Selecteer setmap</source>
        <translation>Select set folder</translation>
    </message>
    <message>
        <source>bestaat niet.</source>
        <translation>does not exist.</translation>
    </message>
    <message>
        <source>Fout bij het schrijven naar</source>
        <translation>Error writing to</translation>
    </message>
</context>
<context>
    <name>kelvo::TCyclischForm</name>
    <message>
        <source>Dagcyclus</source>
        <translation>Daily cycle</translation>
    </message>
    <message>
        <source>Stroomprofiel</source>
        <translation>Current profile</translation>
    </message>
    <message>
        <source>Maximale stationaire stroombelastbaarheid:</source>
        <translation>Maximum steady-state current rating:</translation>
    </message>
    <message>
        <source>100 %-waarde van het stroomprofiel</source>
        <translation>100 % value of the current profile</translation>
    </message>
    <message>
        <source>M-factor:</source>
        <translation>M factor:</translation>
    </message>
    <message>
        <source>De factor waarmee de maximaal berekende stationaire stroombelasting kan worden vermenigvuldigd om de maximale geleidertemperatuur te bereiken, bij dit stroomprofiel</source>
        <translation>The factor by which the calculated maximum steady-state current can be multiplied to reach the maximum conductor temperature, with this current profile</translation>
    </message>
    <message>
        <source>Maximale factor stroomprofiel:</source>
        <translation>Maximum factor of the current profile:</translation>
    </message>
    <message>
        <source>De factor waarmee alle stroomwaarden van dit stroomprofiel kunnen worden vermenigvuldigd zonder dat de kabel zijn maximale temperatuur zal overschrijden</source>
        <translation>The factor by which all current values of this profile can be multiplied without the cable exceeding its maximum temperature</translation>
    </message>
    <message>
        <source>Grafiek kopiëren</source>
        <translation>Copy chart</translation>
    </message>
    <message>
        <source>Resultaten exporteren</source>
        <translation>Export results</translation>
    </message>
    <message>
        <source>Sluiten</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Dag 1 dupliceren</source>
        <translation>Duplicate day 1</translation>
    </message>
    <message>
        <source>Dag 2 tot 7 verwijderen</source>
        <translation>Clear days 2 to 7</translation>
    </message>
    <message>
        <source>100 % zetten</source>
        <translation>Set to 100 %</translation>
    </message>
    <message>
        <source>Bewaren</source>
        <translation>Store</translation>
    </message>
    <message>
        <source>Herstellen</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Profieltype kiezen</source>
        <translation>Choose profile type</translation>
    </message>
    <message>
        <source>Exporteren</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Importeren</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Uur</source>
        <translation>Hour</translation>
    </message>
    <message>
        <source>Waarde (%)</source>
        <translation>Value (%)</translation>
    </message>
    <message>
        <source>Tijd [uur]</source>
        <translation>Time [h]</translation>
    </message>
    <message>
        <source>Stroom [A]</source>
        <translation>Current [A]</translation>
    </message>
    <message>
        <source>Temperatuur [°C]</source>
        <translation>Temperature [°C]</translation>
    </message>
    <message>
        <source>Maximaal toegestane geleidertemperatuur</source>
        <translation>Maximum permissible conductor temperature</translation>
    </message>
    <message>
        <source>Geleidertemperatuur bij stroomprofiel</source>
        <translation>Conductor temperature at current profile</translation>
    </message>
    <message>
        <source>Geleidertemperatuur bij maximaal stroomprofiel</source>
        <translation>Conductor temperature at maximum current profile</translation>
    </message>
    <message>
        <source>Het bestand kan niet worden gelezen.</source>
        <translation>The file cannot be read.</translation>
    </message>
    <message>
        <source>Opslaan als</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>Tekstbestand (*.txt)</source>
        <translation>Text file (*.txt)</translation>
    </message>
    <message>
        <source>Tekstbestanden (*.txt)</source>
        <translation>Text files (*.txt)</translation>
    </message>
    <message>
        <source>Het exportbestand is niet opgeslagen.</source>
        <translation>The export file has not been saved.</translation>
    </message>
    <message>
        <source>Het exportbestand is opgeslagen als</source>
        <translation>The export file has been saved as</translation>
    </message>
</context>
<context>
    <name>kelvo::TDetailInfoForm</name>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Circuit</source>
        <translation>Circuit</translation>
    </message>
    <message>
        <source>Naam:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Stroom:</source>
        <translation>Current:</translation>
    </message>
    <message>
        <source>Kabeltype:</source>
        <translation>Cable type:</translation>
    </message>
    <message>
        <source>Maximale geleidertemperatuur:</source>
        <translation>Maximum conductor temperature:</translation>
    </message>
    <message>
        <source>Fasevolgorde:</source>
        <translation>Phase sequence:</translation>
    </message>
    <message>
        <source>Aardschermverbinding:</source>
        <translation>Screen bonding:</translation>
    </message>
    <message>
        <source>Configuratie:</source>
        <translation>Configuration:</translation>
    </message>
    <message>
        <source>Kabelafstand:</source>
        <translation>Cable spacing:</translation>
    </message>
    <message>
        <source>X:</source>
        <translation>X:</translation>
    </message>
    <message>
        <source>Diepte:</source>
        <translation>Depth:</translation>
    </message>
    <message>
        <source>Stroom vergrendelen</source>
        <translation>Current locked</translation>
    </message>
    <message>
        <source>In buis</source>
        <translation>In duct</translation>
    </message>
    <message>
        <source>Materiaal:</source>
        <translation>Material:</translation>
    </message>
    <message>
        <source>Binnendiameter:</source>
        <translation>Inner diameter:</translation>
    </message>
    <message>
        <source>Buitendiameter:</source>
        <translation>Outer diameter:</translation>
    </message>
    <message>
        <source>Buisbank</source>
        <translation>Duct bank</translation>
    </message>
    <message>
        <source>Hoogte x breedte:</source>
        <translation>Height x width:</translation>
    </message>
    <message>
        <source>Therm. weerstand:</source>
        <translation>Therm. resistivity:</translation>
    </message>
    <message>
        <source>Warmtebron</source>
        <translation>Heat source</translation>
    </message>
    <message>
        <source>Warmte:</source>
        <translation>Heat:</translation>
    </message>
    <message>
        <source>Diameter:</source>
        <translation>Diameter:</translation>
    </message>
    <message>
        <source>Meetpunt</source>
        <translation>Measuring point</translation>
    </message>
    <message>
        <source>Verbinding</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Vorige</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>Volgende</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Bewerken</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Sluiten</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Bekijken</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Kabels in één buis</source>
        <translation>Cables in one duct</translation>
    </message>
</context>
<context>
    <name>kelvo::TEigenschappenForm</name>
    <message>
        <source>Eigenschappen</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>Algemeen</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Klant</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Plaats</source>
        <translation>Town</translation>
    </message>
    <message>
        <source>Regio</source>
        <translation>Region</translation>
    </message>
    <message>
        <source>Land</source>
        <translation>Country</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>Omschrijving</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Versie</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Door</source>
        <translation>By</translation>
    </message>
    <message>
        <source>Datum</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Onzichtbare bijzonderheden</source>
        <translation>Hidden particulars</translation>
    </message>
    <message>
        <source>Kenmerken:</source>
        <translation>Keys:</translation>
    </message>
    <message>
        <source>Beschikbare kenmerken:</source>
        <translation>Available keys:</translation>
    </message>
    <message>
        <source>Geselecteerde kenmerken toevoegen</source>
        <translation>Add the selected keys</translation>
    </message>
    <message>
        <source>Historie</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Wanneer</source>
        <translation>When</translation>
    </message>
    <message>
        <source>Wie</source>
        <translation>Who</translation>
    </message>
    <message>
        <source>Wat</source>
        <translation>What</translation>
    </message>
    <message>
        <source>Vragen bij netwerk opslaan</source>
        <translation>Ask when saving the location</translation>
    </message>
    <message>
        <source>Altijd opslaan</source>
        <translation>Always save</translation>
    </message>
    <message>
        <source>Gebruikers</source>
        <translation>Users</translation>
    </message>
    <message>
        <source>Geautoriseerde gebruikers:</source>
        <translation>Authorised users:</translation>
    </message>
    <message>
        <source>Mijn gebruikersnaam:</source>
        <translation>My user name:</translation>
    </message>
    <message>
        <source>Toevoegen</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Mijn gebruikersnaam aan de geautoriseerde gebruikers toevoegen</source>
        <translation>Add my user name to the authorised users</translation>
    </message>
</context>
<context>
    <name>kelvo::TExportInstellingenForm</name>
    <message>
        <source>Exportinstellingen</source>
        <translation>Export settings</translation>
    </message>
    <message>
        <source>Inhoud</source>
        <translation>Content</translation>
    </message>
    <message>
        <source>Geselecteerde</source>
        <translation>Selected</translation>
    </message>
    <message>
        <source>Alles</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Blad</source>
        <translation>Sheet</translation>
    </message>
    <message>
        <source>Actieve</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Alle</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Sortering</source>
        <translation>Sorting</translation>
    </message>
    <message>
        <source>Geen</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Op naam</source>
        <translation>By name</translation>
    </message>
    <message>
        <source>Op ID</source>
        <translation>By ID</translation>
    </message>
    <message>
        <source>Op tracé</source>
        <translation>By route</translation>
    </message>
    <message>
        <source>Extra</source>
        <translation>Extra</translation>
    </message>
    <message>
        <source>Ook naar Parquet</source>
        <translation>Also to Parquet</translation>
    </message>
    <message>
        <source>Gegevens</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Bijzonderheden</source>
        <translation>Particulars</translation>
    </message>
    <message>
        <source>Betrouwbaarheid</source>
        <translation>Reliability</translation>
    </message>
</context>
<context>
    <name>kelvo::TFTPForm</name>
    <message>
        <source>FTP</source>
        <translation>FTP</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>Alleen een naam (met :poort): versleuteld met TLS. ftps://naam: TLS vanaf het begin. ftp://naam: zonder versleuteling.</source>
        <translation>A name only (with :port): encrypted with TLS. ftps://name: TLS from the start. ftp://name: without encryption.</translation>
    </message>
    <message>
        <source>Gebruikersnaam</source>
        <translation>User name</translation>
    </message>
    <message>
        <source>Wachtwoord</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Pad</source>
        <translation>Path</translation>
    </message>
</context>
<context>
    <name>kelvo::TGevoeligheidsForm</name>
    <message>
        <source>Gevoeligheid</source>
        <translation>Sensitivity</translation>
    </message>
    <message>
        <source>Minimale diepte</source>
        <translation>Minimum depth</translation>
    </message>
    <message>
        <source>Maximale diepte</source>
        <translation>Maximum depth</translation>
    </message>
    <message>
        <source>Marks</source>
        <translation>Marks</translation>
    </message>
    <message>
        <source>Grafiek kopiëren</source>
        <translation>Copy chart</translation>
    </message>
    <message>
        <source>Sluiten</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Stoppen</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Maximale stroom [A]</source>
        <translation>Maximum current [A]</translation>
    </message>
    <message>
        <source>Diepte</source>
        <translation>Depth</translation>
    </message>
    <message>
        <source>Grondweerstand</source>
        <translation>Soil resistivity</translation>
    </message>
    <message>
        <source>T4</source>
        <translation>T4</translation>
    </message>
    <message>
        <source>Gestopt voor het eerste punt.</source>
        <translation>Stopped before the first point.</translation>
    </message>
</context>
<context>
    <name>kelvo::TGrafiekForm</name>
    <message>
        <source>Grafiek</source>
        <translation>Chart</translation>
    </message>
    <message>
        <source>Tak</source>
        <translation>Branch</translation>
    </message>
    <message>
        <source>Afdrukken</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Kopiëren</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Weergave</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Sortering</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>geen</source>
        <translation>none</translation>
    </message>
    <message>
        <source>op naam</source>
        <translation>by name</translation>
    </message>
    <message>
        <source>op ID</source>
        <translation>by ID</translation>
    </message>
    <message>
        <source>op tracé</source>
        <translation>by route</translation>
    </message>
    <message>
        <source>op resultaat</source>
        <translation>by result</translation>
    </message>
    <message>
        <source>Marks</source>
        <translation>Marks</translation>
    </message>
    <message>
        <source>Onthouden</source>
        <translation>Remember</translation>
    </message>
    <message>
        <source>Domein</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>&lt;&lt;</source>
        <translation>&lt;&lt;</translation>
    </message>
    <message>
        <source>&lt;</source>
        <translation>&lt;</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation>&gt;</translation>
    </message>
    <message>
        <source>&gt;&gt;</source>
        <translation>&gt;&gt;</translation>
    </message>
    <message>
        <source>Sluiten</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Afdrukken...</source>
        <translation>Print...</translation>
    </message>
</context>
<context>
    <name>kelvo::TGroeiForm</name>
    <message>
        <source>Belastinggroei</source>
        <translation>Load growth</translation>
    </message>
    <message>
        <source>Naam</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Groeisoort</source>
        <translation>Kind of growth</translation>
    </message>
    <message>
        <source>exponentieel</source>
        <translation>exponential</translation>
    </message>
    <message>
        <source>lineair</source>
        <translation>linear</translation>
    </message>
    <message>
        <source>Schaling gecombineerd met groei</source>
        <translation>Scaling combined with growth</translation>
    </message>
    <message>
        <source>jaar</source>
        <translation>year</translation>
    </message>
    <message>
        <source>factor</source>
        <translation>factor</translation>
    </message>
</context>
<context>
    <name>kelvo::THyperlinkForm</name>
    <message>
        <source>Hyperlinks</source>
        <translation>Hyperlinks</translation>
    </message>
    <message>
        <source>Kenmerk</source>
        <translation>Characteristic</translation>
    </message>
    <message>
        <source>Lokatie</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>Ga naar</source>
        <translation>Go to</translation>
    </message>
    <message>
        <source>Bladeren</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>Bladeren...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>Selecteer bestand</source>
        <translation>Select file</translation>
    </message>
    <message>
        <source>Alle bestanden (*)</source>
        <translation>All files (*)</translation>
    </message>
</context>
<context>
    <name>kelvo::TKabeltypeEditorForm</name>
    <message>
        <source>Kabeltype-editor</source>
        <translation>Cable type editor</translation>
    </message>
    <message>
        <source>Kabeltype</source>
        <translation>Cable type</translation>
    </message>
    <message>
        <source>Kabeltype toevoegen</source>
        <translation>Add cable type</translation>
    </message>
    <message>
        <source>Kabeltype verwijderen</source>
        <translation>Delete cable type</translation>
    </message>
    <message>
        <source>Kabeltype dupliceren</source>
        <translation>Duplicate cable type</translation>
    </message>
    <message>
        <source>Naam wijzigen</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>Geleider</source>
        <translation>Conductor</translation>
    </message>
    <message>
        <source>Aantal</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Vorm</source>
        <translation>Shape</translation>
    </message>
    <message>
        <source>Opbouw</source>
        <translation>Construction</translation>
    </message>
    <message>
        <source>Materiaal</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Draadtype</source>
        <translation>Wire type</translation>
    </message>
    <message>
        <source>Oliekanaal</source>
        <translation>Oil duct</translation>
    </message>
    <message>
        <source>Unom</source>
        <translation>Unom</translation>
    </message>
    <message>
        <source>Operationele spanning</source>
        <translation>Operating voltage</translation>
    </message>
    <message>
        <source>Oppervlakte</source>
        <translation>Area</translation>
    </message>
    <message>
        <source>Diameter</source>
        <translation>Diameter</translation>
    </message>
    <message>
        <source>Grootste dia</source>
        <translation>Largest dia</translation>
    </message>
    <message>
        <source>Grootste diameter van een ovale geleider</source>
        <translation>Major diameter of an oval conductor</translation>
    </message>
    <message>
        <source>Kleinste dia</source>
        <translation>Smallest dia</translation>
    </message>
    <message>
        <source>Kleinste diameter van een ovale geleider</source>
        <translation>Minor diameter of an oval conductor</translation>
    </message>
    <message>
        <source>Di</source>
        <translation>Di</translation>
    </message>
    <message>
        <source>Diameter van een intern oliekanaal</source>
        <translation>Diameter of an internal oil duct</translation>
    </message>
    <message>
        <source>Eigen Rdc</source>
        <translation>Own Rdc</translation>
    </message>
    <message>
        <source>Rdc bij 20 °C</source>
        <translation>Rdc at 20 °C</translation>
    </message>
    <message>
        <source>Eigen ks</source>
        <translation>Own ks</translation>
    </message>
    <message>
        <source>Eigen kp</source>
        <translation>Own kp</translation>
    </message>
    <message>
        <source>Isolatie</source>
        <translation>Insulation</translation>
    </message>
    <message>
        <source>ScreenMat</source>
        <translation>ScreenMat</translation>
    </message>
    <message>
        <source>Materiaal van een eventueel scherm bij meer-aderige kabels</source>
        <translation>Material of a screen of multi-core cables, if any</translation>
    </message>
    <message>
        <source>t1</source>
        <translation>t1</translation>
    </message>
    <message>
        <source>Dikte van het isolatiemateriaal tussen de geleider en de afscherming</source>
        <translation>Thickness of the insulation between the conductor and the sheath</translation>
    </message>
    <message>
        <source>Scherm</source>
        <translation>Sheath</translation>
    </message>
    <message>
        <source>Soort</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>Oppervlakte berekenen uit de diameters</source>
        <translation>Compute the area from the diameters</translation>
    </message>
    <message>
        <source>Grootste diameter over de afzonderlijke afscherming van een ovale geleider</source>
        <translation>Major diameter over the separate sheath of an oval conductor</translation>
    </message>
    <message>
        <source>Kleinste diameter over de afzonderlijke afscherming van een ovale geleider</source>
        <translation>Minor diameter over the separate sheath of an oval conductor</translation>
    </message>
    <message>
        <source>Doc</source>
        <translation>Doc</translation>
    </message>
    <message>
        <source>Buitendiameter over de 'toppen' van een geribbelde afscherming</source>
        <translation>Outer diameter over the crests of a corrugated sheath</translation>
    </message>
    <message>
        <source>Dot</source>
        <translation>Dot</translation>
    </message>
    <message>
        <source>Buitendiameter over de 'dalen' van een geribbelde afscherming</source>
        <translation>Outer diameter over the troughs of a corrugated sheath</translation>
    </message>
    <message>
        <source>Dikte</source>
        <translation>Thickness</translation>
    </message>
    <message>
        <source>Delta1</source>
        <translation>Delta1</translation>
    </message>
    <message>
        <source>Dikte van het geleiderscherm van een 3-aderige kabel met scherm</source>
        <translation>Thickness of the conductor screen of a three-core screened cable</translation>
    </message>
    <message>
        <source>Bedding</source>
        <translation>Bedding</translation>
    </message>
    <message>
        <source>t2</source>
        <translation>t2</translation>
    </message>
    <message>
        <source>Dikte van de beddinglaag</source>
        <translation>Bedding thickness</translation>
    </message>
    <message>
        <source>Armering</source>
        <translation>Armour</translation>
    </message>
    <message>
        <source>Configuratie</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Ligging draden</source>
        <translation>Lay of wires</translation>
    </message>
    <message>
        <source>Dint</source>
        <translation>Dint</translation>
    </message>
    <message>
        <source>Dext</source>
        <translation>Dext</translation>
    </message>
    <message>
        <source>Dma</source>
        <translation>Dma</translation>
    </message>
    <message>
        <source>Grootste diameter over de afzonderlijke armering van een ovale geleider (pipe-type kabel)</source>
        <translation>Largest diameter over the armour of one oval conductor (pipe-type cable)</translation>
    </message>
    <message>
        <source>Dmi</source>
        <translation>Dmi</translation>
    </message>
    <message>
        <source>Kleinste diameter over de afzonderlijke armering van een ovale geleider (pipe-type kabel)</source>
        <translation>Smallest diameter over the armour of one oval conductor (pipe-type cable)</translation>
    </message>
    <message>
        <source>Dwire</source>
        <translation>Dwire</translation>
    </message>
    <message>
        <source>Diameter van de armeringsdraden</source>
        <translation>Diameter of the armour wires</translation>
    </message>
    <message>
        <source>Geleidende oppervlakte van de armeringsdraden</source>
        <translation>Conducting area of the armour wires</translation>
    </message>
    <message>
        <source>Buitenmantel</source>
        <translation>Outer sheath</translation>
    </message>
    <message>
        <source>Pijpmateriaal</source>
        <translation>Pipe material</translation>
    </message>
    <message>
        <source>Dd</source>
        <translation>Dd</translation>
    </message>
    <message>
        <source>Interne diameter van de pijp van een pipe-type-kabel</source>
        <translation>Inner diameter of the pipe of a pipe-type cable</translation>
    </message>
    <message>
        <source>Do</source>
        <translation>Do</translation>
    </message>
    <message>
        <source>Externe diameter van de pijp van een pipe-type-kabel</source>
        <translation>Outer diameter of the pipe of a pipe-type cable</translation>
    </message>
    <message>
        <source>De</source>
        <translation>De</translation>
    </message>
    <message>
        <source>Externe diameter van de kabel, of bij een pipe-type de equivalente diameter van de groep geleiders</source>
        <translation>Outer diameter of the cable, or for a pipe type the equivalent diameter of the group of conductors</translation>
    </message>
    <message>
        <source>Doga</source>
        <translation>Doga</translation>
    </message>
    <message>
        <source>Diameter over de geslagen aders</source>
        <translation>Diameter over the laid-up cores</translation>
    </message>
    <message>
        <source>Sluiten</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Alleen rond toegestaan voor eenaderig kabeltype.</source>
        <translation>Only round is allowed for a single-core cable type.</translation>
    </message>
    <message>
        <source>duplicaat</source>
        <translation>duplicate</translation>
    </message>
    <message>
        <source>Kabeltypenaam wijzigen</source>
        <translation>Rename cable type</translation>
    </message>
    <message>
        <source>Naam</source>
        <translation>Name</translation>
    </message>
</context>
<context>
    <name>kelvo::TKabeltypeFilterForm</name>
    <message>
        <source>Kabeltypefilter</source>
        <translation>Cable type filter</translation>
    </message>
    <message>
        <source>Naam</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Isolatie</source>
        <translation>Insulation</translation>
    </message>
    <message>
        <source>Alles</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Kunststof</source>
        <translation>Plastic</translation>
    </message>
    <message>
        <source>Geen kunststof</source>
        <translation>No plastic</translation>
    </message>
    <message>
        <source>Aantal aders</source>
        <translation>Number of cores</translation>
    </message>
    <message>
        <source>1 &amp; 3</source>
        <translation>1 &amp; 3</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>Nominale spanning</source>
        <translation>Nominal voltage</translation>
    </message>
    <message>
        <source>&lt; 1 kV</source>
        <translation>&lt; 1 kV</translation>
    </message>
    <message>
        <source>1 kV ... 12 kV</source>
        <translation>1 kV ... 12 kV</translation>
    </message>
    <message>
        <source>12 kV ... 30 kV</source>
        <translation>12 kV ... 30 kV</translation>
    </message>
    <message>
        <source>30 kV ... 70 kV</source>
        <translation>30 kV ... 70 kV</translation>
    </message>
    <message>
        <source>70 kV ... 200 kV</source>
        <translation>70 kV ... 200 kV</translation>
    </message>
    <message>
        <source>&gt; 200 kV</source>
        <translation>&gt; 200 kV</translation>
    </message>
</context>
<context>
    <name>kelvo::TKruisendeForm</name>
    <message>
        <source>Kruisende kabels IEC 60287-3-3</source>
        <translation>Crossing cables IEC 60287-3-3</translation>
    </message>
    <message>
        <source>Algemene variabelen</source>
        <translation>General variables</translation>
    </message>
    <message>
        <source>Lengte interval</source>
        <translation>Length of an interval</translation>
    </message>
    <message>
        <source>n spatial int</source>
        <translation>n spatial int</translation>
    </message>
    <message>
        <source>Aantal spatiële intervallen</source>
        <translation>Number of spatial intervals</translation>
    </message>
    <message>
        <source>n iterations</source>
        <translation>n iterations</translation>
    </message>
    <message>
        <source>Aantal iteraties</source>
        <translation>Number of iterations</translation>
    </message>
    <message>
        <source>Omgevingstemperatuur</source>
        <translation>Ambient temperature</translation>
    </message>
    <message>
        <source>Thermische weerstand van bodem</source>
        <translation>Thermal resistivity of the soil</translation>
    </message>
    <message>
        <source>Hoek tussen de oriëntatie van de kruisende kabels</source>
        <translation>Angle between the directions of the crossing cables</translation>
    </message>
    <message>
        <source>Kabelgegevens circuits op diepte 1</source>
        <translation>Cable data of the circuits at depth 1</translation>
    </message>
    <message>
        <source>Opp geleider</source>
        <translation>Conductor area</translation>
    </message>
    <message>
        <source>Oppervlakte doorsnede geleider</source>
        <translation>Cross-sectional area of the conductor</translation>
    </message>
    <message>
        <source>Nominale stroom van geïsoleerde kabel</source>
        <translation>Rated current of the isolated cable</translation>
    </message>
    <message>
        <source>Thermische geleidersweerstand (Cu = 0.0026, Al = 0.0049)</source>
        <translation>Thermal resistivity of the conductor (Cu = 0.0026, Al = 0.0049)</translation>
    </message>
    <message>
        <source>Temperatuurcoëfficiënt van het materiaal van de geleider (Cu = 0.00393, Al = 0.00492)</source>
        <translation>Temperature coefficient of the conductor material (Cu = 0.00393, Al = 0.00492)</translation>
    </message>
    <message>
        <source>Maximale toegestane temperatuur</source>
        <translation>Maximum permissible temperature</translation>
    </message>
    <message>
        <source>Weerstand van de geleider op θ_max</source>
        <translation>Resistance of the conductor at θ_max</translation>
    </message>
    <message>
        <source>Verliezen in de metalen mantel</source>
        <translation>Losses in the metal sheath</translation>
    </message>
    <message>
        <source>Verliezen in de armering </source>
        <translation>Losses in the armour</translation>
    </message>
    <message>
        <source>Thermische weerstand isolatie </source>
        <translation>Thermal resistance of the insulation</translation>
    </message>
    <message>
        <source>Thermische weerstand tussen metaalmantel en bewapening</source>
        <translation>Thermal resistance between metal sheath and armour</translation>
    </message>
    <message>
        <source>Thermische weerstand buitenmantel </source>
        <translation>Thermal resistance of the outer serving</translation>
    </message>
    <message>
        <source>Thermische weerstand omgeving</source>
        <translation>External thermal resistance</translation>
    </message>
    <message>
        <source>Liggingsdiepte</source>
        <translation>Laying depth</translation>
    </message>
    <message>
        <source>Afstand tussen fasen</source>
        <translation>Distance between the phases</translation>
    </message>
    <message>
        <source>Aantal aders in de kabel. Bij n=1 wordt automatisch van 3 kabels met afstand d uitgegaan. Bij n=3 wordt er van 1 kabel uitgegaan.</source>
        <translation>Number of cores per cable. With n=1, three cables at distance d are assumed; with n=3, one cable.</translation>
    </message>
    <message>
        <source>Diëlektrische verliezen per ader</source>
        <translation>Dielectric losses per core</translation>
    </message>
    <message>
        <source>Overnemen</source>
        <translation>Take over</translation>
    </message>
    <message>
        <source>Gegevens van het geselecteerde circuit overnemen</source>
        <translation>Take over the data of the selected circuit</translation>
    </message>
    <message>
        <source>Kabelkarakteristieken diepte 1</source>
        <translation>Cable characteristics at depth 1</translation>
    </message>
    <message>
        <source>Longitudinale thermische weerstand van geleider</source>
        <translation>Longitudinal thermal resistance of the conductor</translation>
    </message>
    <message>
        <source>Totale thermische weerstand van kabel per geleider</source>
        <translation>Total thermal resistance of the cable per conductor</translation>
    </message>
    <message>
        <source>Equivalente thermische weerstand van kabel per geleider</source>
        <translation>Equivalent thermal resistance of the cable per conductor</translation>
    </message>
    <message>
        <source>Maximale toegestane stijging van temperatuur van geleider boven de omgevingstemperatuur</source>
        <translation>Maximum permissible rise of the conductor temperature above the ambient temperature</translation>
    </message>
    <message>
        <source>Stijging van temperatuur van geleider veroorzaakt door dielektrische verliezen</source>
        <translation>Rise of the conductor temperature caused by the dielectric losses</translation>
    </message>
    <message>
        <source>Initiële verandering in warmte gegenereerd door verandering van weerstand van geleider</source>
        <translation>Initial change in the heat generated by the change of the conductor resistance</translation>
    </message>
    <message>
        <source>Schatting van temperatuursverandering na laatste iteratie</source>
        <translation>Estimate of the temperature change after the last iteration</translation>
    </message>
    <message>
        <source>DF kabel 1:</source>
        <translation>DF cable 1:</translation>
    </message>
    <message>
        <source>Derating factor kabel 1</source>
        <translation>Derating factor of cable 1</translation>
    </message>
    <message>
        <source>Gereduceerde maximale stroom kabel 1</source>
        <translation>Reduced maximum current of cable 1</translation>
    </message>
    <message>
        <source>Kabelgegevens circuits op diepte 2</source>
        <translation>Cable data of the circuits at depth 2</translation>
    </message>
    <message>
        <source>Kabelkarakteristieken diepte 2</source>
        <translation>Cable characteristics at depth 2</translation>
    </message>
    <message>
        <source>DF kabel 2:</source>
        <translation>DF cable 2:</translation>
    </message>
    <message>
        <source>Derating factor kabel 2</source>
        <translation>Derating factor of cable 2</translation>
    </message>
    <message>
        <source>Gereduceerde maximale stroom kabel 2</source>
        <translation>Reduced maximum current of cable 2</translation>
    </message>
    <message>
        <source>Sluiten</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Derating factor</source>
        <translation>Derating factor</translation>
    </message>
    <message>
        <source>aantal iteraties</source>
        <translation>number of iterations</translation>
    </message>
    <message>
        <source>Derating stroomsterkte</source>
        <translation>Derated current</translation>
    </message>
    <message>
        <source>Stroom (A)</source>
        <translation>Current (A)</translation>
    </message>
    <message>
        <source>Kopiëren</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Kabel 1</source>
        <translation>Cable 1</translation>
    </message>
    <message>
        <source>Kabel 2</source>
        <translation>Cable 2</translation>
    </message>
</context>
<context>
    <name>kelvo::TLegendaForm</name>
    <message>
        <source>Legenda</source>
        <translation>Legend</translation>
    </message>
    <message>
        <source>Algemeen</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Aantal rijen</source>
        <translation>Number of rows</translation>
    </message>
    <message>
        <source>Aantal kolommen</source>
        <translation>Number of columns</translation>
    </message>
    <message>
        <source>Samenvoegingen</source>
        <translation>Merged cells</translation>
    </message>
    <message>
        <source>Cel</source>
        <translation>Cell</translation>
    </message>
    <message>
        <source>Tekstgrootte</source>
        <translation>Text size</translation>
    </message>
    <message>
        <source>Bladeren...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>Presentatie</source>
        <translation>Presentation</translation>
    </message>
    <message>
        <source>Selecteer afbeelding</source>
        <translation>Select picture</translation>
    </message>
    <message>
        <source>Bitmapbestanden (*.bmp)</source>
        <translation>Bitmap files (*.bmp)</translation>
    </message>
</context>
<context>
    <name>kelvo::TMacroForm</name>
    <message>
        <source>Nieuw</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Openen</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Opslaan</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Opslaan als</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>Afdrukken</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Afsluiten</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Sluiten</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Uitvoeren</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Knippen</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Kopiëren</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Plakken</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Ongedaan maken</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Opnieuw</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Alles selecteren</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Zoeken</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Vervangen</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Document doorzocht. De zoektekst is niet gevonden.</source>
        <translation>Document searched. The search text was not found.</translation>
    </message>
    <message>
        <source>Tekst niet gevonden.</source>
        <translation>Text not found.</translation>
    </message>
</context>
<context>
    <name>kelvo::TMacroInputForm</name>
    <message>
        <source>Macro-input</source>
        <translation>Macro input</translation>
    </message>
    <message>
        <source>onwaar</source>
        <translation>false</translation>
    </message>
    <message>
        <source>waar</source>
        <translation>true</translation>
    </message>
    <message>
        <source>open</source>
        <translation>open</translation>
    </message>
    <message>
        <source>gesloten</source>
        <translation>closed</translation>
    </message>
    <message>
        <source>opnemen</source>
        <translation>consume</translation>
    </message>
    <message>
        <source>leveren</source>
        <translation>supply</translation>
    </message>
    <message>
        <source>Bladeren</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>bestand</source>
        <translation>file</translation>
    </message>
    <message>
        <source>Selecteer bestand</source>
        <translation>Select file</translation>
    </message>
</context>
<context>
    <name>kelvo::TMeetpuntForm</name>
    <message>
        <source>Meetpunt</source>
        <translation>Measuring point</translation>
    </message>
    <message>
        <source>Algemeen</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Naam</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Naam van het meetpunt</source>
        <translation>Name of the measuring point</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Diepte</source>
        <translation>Depth</translation>
    </message>
    <message>
        <source>Diameter</source>
        <translation>Diameter</translation>
    </message>
    <message>
        <source>Bijzonderheden</source>
        <translation>Particulars</translation>
    </message>
    <message>
        <source>Notitie</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Presentatie</source>
        <translation>Presentation</translation>
    </message>
</context>
<context>
    <name>kelvo::TMemoForm</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Annuleren</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Tekst</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>&amp;Bestand</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Be&amp;werken</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Lettertype</source>
        <translation>F&amp;ont</translation>
    </message>
    <message>
        <source>Be&amp;vestigen</source>
        <translation>&amp;Confirm</translation>
    </message>
    <message>
        <source>Openen...</source>
        <translation>Open...</translation>
    </message>
    <message>
        <source>Opslaan als...</source>
        <translation>Save as...</translation>
    </message>
    <message>
        <source>Afdrukken...</source>
        <translation>Print...</translation>
    </message>
    <message>
        <source>Afsluiten</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Knippen</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Kopiëren</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Plakken</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Groter</source>
        <translation>Larger</translation>
    </message>
    <message>
        <source>Kleiner</source>
        <translation>Smaller</translation>
    </message>
    <message>
        <source>Bestand</source>
        <translation>File</translation>
    </message>
    <message>
        <source>kan niet geopend worden.</source>
        <translation>cannot be opened.</translation>
    </message>
    <message>
        <source>Fout bij het weergeven van de checking datalog</source>
        <translation>Error showing the checking data log</translation>
    </message>
    <message>
        <source>Wilt u de wijzigingen bewaren?</source>
        <translation>Do you want to keep the changes?</translation>
    </message>
    <message>
        <source>Openen</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Tekstbestanden (*.txt)</source>
        <translation>Text files (*.txt)</translation>
    </message>
    <message>
        <source>Opslaan</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Tekstbestand (*.txt)</source>
        <translation>Text file (*.txt)</translation>
    </message>
    <message>
        <source>Unicode-tekstbestand (*.txt)</source>
        <translation>Unicode text file (*.txt)</translation>
    </message>
    <message>
        <source>Fout bij opslaan</source>
        <translation>Error saving</translation>
    </message>
    <message>
        <source>De marges zijn te groot voor deze pagina.</source>
        <translation>The margins are too large for this page.</translation>
    </message>
</context>
<context>
    <name>kelvo::TMultipleTakEditForm</name>
    <message>
        <source>Takken collectief bewerken</source>
        <translation>Edit branches together</translation>
    </message>
    <message>
        <source>Algemeen</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Aanvinken om deze eigenschap te wijzigen</source>
        <translation>Tick to change this property</translation>
    </message>
    <message>
        <source>Naam</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Bijzonderheid</source>
        <translation>Particular</translation>
    </message>
    <message>
        <source>Kenmerk</source>
        <translation>Characteristic</translation>
    </message>
    <message>
        <source>Waarde</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Bladeren</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>Circuit</source>
        <translation>Circuit</translation>
    </message>
    <message>
        <source>Kabeltype</source>
        <translation>Cable type</translation>
    </message>
    <message>
        <source>eventueel alleen voor kabeltype</source>
        <translation>only for cable type (optional)</translation>
    </message>
    <message>
        <source>Fasevolgorde</source>
        <translation>Phase sequence</translation>
    </message>
    <message>
        <source>Rechtsdraaiend</source>
        <translation>Clockwise</translation>
    </message>
    <message>
        <source>Linksdraaiend</source>
        <translation>Anticlockwise</translation>
    </message>
    <message>
        <source>Aardschermverbinding</source>
        <translation>Screen bonding</translation>
    </message>
    <message>
        <source>Aan één kant</source>
        <translation>Single point</translation>
    </message>
    <message>
        <source>Aan beide kanten</source>
        <translation>Both ends</translation>
    </message>
    <message>
        <source>Cross bonding</source>
        <translation>Cross bonding</translation>
    </message>
    <message>
        <source>Transpositie</source>
        <translation>Transposition</translation>
    </message>
    <message>
        <source>Niet-ideale cross bonding</source>
        <translation>Non-ideal cross bonding</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Diepte</source>
        <translation>Depth</translation>
    </message>
    <message>
        <source>Stroom</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>Vergrendelen</source>
        <translation>Lock</translation>
    </message>
    <message>
        <source>In buis</source>
        <translation>In duct</translation>
    </message>
    <message>
        <source>In één buis</source>
        <translation>In one duct</translation>
    </message>
    <message>
        <source>Materiaal</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Asbest</source>
        <translation>Asbestos</translation>
    </message>
    <message>
        <source>Vezel</source>
        <translation>Fibre</translation>
    </message>
    <message>
        <source>PVC</source>
        <translation>PVC</translation>
    </message>
    <message>
        <source>PE</source>
        <translation>PE</translation>
    </message>
    <message>
        <source>PVC gevuld met bentoniet</source>
        <translation>PVC filled with bentonite</translation>
    </message>
    <message>
        <source>PVC gevuld met water</source>
        <translation>PVC filled with water</translation>
    </message>
    <message>
        <source>PE gevuld met bentoniet</source>
        <translation>PE filled with bentonite</translation>
    </message>
    <message>
        <source>PE gevuld met water</source>
        <translation>PE filled with water</translation>
    </message>
    <message>
        <source>geen</source>
        <translation>none</translation>
    </message>
    <message>
        <source>PVC gevuld met 0,4 Km/W</source>
        <translation>PVC filled with 0.4 Km/W</translation>
    </message>
    <message>
        <source>PVC gevuld met 0,5 Km/W</source>
        <translation>PVC filled with 0.5 Km/W</translation>
    </message>
    <message>
        <source>PVC gevuld met 0,6 Km/W</source>
        <translation>PVC filled with 0.6 Km/W</translation>
    </message>
    <message>
        <source>PVC gevuld met 0,7 Km/W</source>
        <translation>PVC filled with 0.7 Km/W</translation>
    </message>
    <message>
        <source>PVC gevuld met 0,8 Km/W</source>
        <translation>PVC filled with 0.8 Km/W</translation>
    </message>
    <message>
        <source>PE gevuld met 0,4 Km/W</source>
        <translation>PE filled with 0.4 Km/W</translation>
    </message>
    <message>
        <source>PE gevuld met 0,5 Km/W</source>
        <translation>PE filled with 0.5 Km/W</translation>
    </message>
    <message>
        <source>PE gevuld met 0,6 Km/W</source>
        <translation>PE filled with 0.6 Km/W</translation>
    </message>
    <message>
        <source>PE gevuld met 0,7 Km/W</source>
        <translation>PE filled with 0.7 Km/W</translation>
    </message>
    <message>
        <source>PE gevuld met 0,8 Km/W</source>
        <translation>PE filled with 0.8 Km/W</translation>
    </message>
    <message>
        <source>Binnendiameter</source>
        <translation>Inner diameter</translation>
    </message>
    <message>
        <source>Buitendiameter</source>
        <translation>Outer diameter</translation>
    </message>
    <message>
        <source>Op alle bladen</source>
        <translation>On all sheets</translation>
    </message>
    <message>
        <source>Selecteer bestand</source>
        <translation>Select file</translation>
    </message>
    <message>
        <source>Alle bestanden (*)</source>
        <translation>All files (*)</translation>
    </message>
</context>
<context>
    <name>kelvo::TNetwerkform</name>
    <message>
        <source>Locatie</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>Beeld</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Niet getekend wegens een tekenfout:</source>
        <translation>Not drawn because of a drawing error:</translation>
    </message>
    <message>
        <source>Raster</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>Lucht</source>
        <translation>Air</translation>
    </message>
    <message>
        <source>Heatmap</source>
        <translation>Heat map</translation>
    </message>
    <message>
        <source>Linialen</source>
        <translation>Rulers</translation>
    </message>
    <message>
        <source>Legenda van de heatmap</source>
        <translation>Heat map legend</translation>
    </message>
    <message>
        <source>Naar gerelateerd blad gaan</source>
        <translation>Go to related sheet</translation>
    </message>
    <message>
        <source>Tab verplaatsen naar links</source>
        <translation>Move tab to the left</translation>
    </message>
    <message>
        <source>Tab verplaatsen naar rechts</source>
        <translation>Move tab to the right</translation>
    </message>
    <message>
        <source>Kleur...</source>
        <translation>Colour...</translation>
    </message>
    <message>
        <source>Grootte</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Dikte</source>
        <translation>Line width</translation>
    </message>
    <message>
        <source>Stijl</source>
        <translation>Line style</translation>
    </message>
    <message>
        <source>Doorgetrokken</source>
        <translation>Solid</translation>
    </message>
    <message>
        <source>Gestreept</source>
        <translation>Dashed</translation>
    </message>
    <message>
        <source>Gestippeld</source>
        <translation>Dotted</translation>
    </message>
    <message>
        <source>Streep-punt</source>
        <translation>Dash-dot</translation>
    </message>
    <message>
        <source>Streep-punt-punt</source>
        <translation>Dash-dot-dot</translation>
    </message>
    <message>
        <source>De opdracht is afgebroken door een fout: %1</source>
        <translation>The command was broken off by an error: %1</translation>
    </message>
    <message>
        <source>Onvoldoende geheugen</source>
        <translation>Out of memory</translation>
    </message>
</context>
<context>
    <name>kelvo::TNoodstroomForm</name>
    <message>
        <source>Noodstroom</source>
        <translation>Emergency current</translation>
    </message>
    <message>
        <source>Stroom [A]</source>
        <translation>Current [A]</translation>
    </message>
</context>
<context>
    <name>kelvo::TNotitiesForm</name>
    <message>
        <source>Notitie selecteren</source>
        <translation>Select note</translation>
    </message>
    <message>
        <source>Notitie</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Component</source>
        <translation>Component</translation>
    </message>
    <message>
        <source>Naam</source>
        <translation>Name</translation>
    </message>
</context>
<context>
    <name>kelvo::TOmgevingForm</name>
    <message>
        <source>Omgeving</source>
        <translation>Environment</translation>
    </message>
    <message>
        <source>Ondergronds</source>
        <translation>Underground</translation>
    </message>
    <message>
        <source>Grondtemperatuur</source>
        <translation>Ground temperature</translation>
    </message>
    <message>
        <source>Uitdroging</source>
        <translation>Drying</translation>
    </message>
    <message>
        <source>Geen</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Gedeeltelijk</source>
        <translation>Partial</translation>
    </message>
    <message>
        <source>Voorkomen</source>
        <translation>Avoided</translation>
    </message>
    <message>
        <source>Gedeeltelijke uitdroging</source>
        <translation>Partial drying</translation>
    </message>
    <message>
        <source>Kritische isotherm</source>
        <translation>Critical isotherm</translation>
    </message>
    <message>
        <source>Grondweerstand van droge grond</source>
        <translation>Resistivity of dry ground</translation>
    </message>
    <message>
        <source>Grondweerstand van natte grond</source>
        <translation>Resistivity of moist ground</translation>
    </message>
    <message>
        <source>Uitdroging voorkomen</source>
        <translation>Drying avoided</translation>
    </message>
    <message>
        <source>Maximale temperatuur buitenmantel</source>
        <translation>Maximum temperature of the outer sheath</translation>
    </message>
    <message>
        <source>Geen uitdroging of voorkomen</source>
        <translation>No drying or drying avoided</translation>
    </message>
    <message>
        <source>Grondweerstand</source>
        <translation>Ground resistivity</translation>
    </message>
    <message>
        <source>Bovengronds</source>
        <translation>Above ground</translation>
    </message>
    <message>
        <source>Luchttemperatuur</source>
        <translation>Air temperature</translation>
    </message>
    <message>
        <source>Zoninstraling</source>
        <translation>Solar radiation</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nee</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Intensiteit</source>
        <translation>Intensity</translation>
    </message>
    <message>
        <source>Diversen</source>
        <translation>Miscellaneous</translation>
    </message>
    <message>
        <source>Frequentie</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>Gelijkbelaste circuits</source>
        <translation>Equally loaded circuits</translation>
    </message>
    <message>
        <source>Warmtediffusiviteit</source>
        <translation>Thermal diffusivity</translation>
    </message>
    <message>
        <source>Geul</source>
        <translation>Trough</translation>
    </message>
    <message>
        <source>Kabels in geul</source>
        <translation>Cables in trough</translation>
    </message>
    <message>
        <source>Vulling</source>
        <translation>Filling</translation>
    </message>
    <message>
        <source>In geval bovengronds</source>
        <translation>When above ground</translation>
    </message>
    <message>
        <source>Zand</source>
        <translation>Sand</translation>
    </message>
    <message>
        <source>In geval ondergronds</source>
        <translation>When underground</translation>
    </message>
    <message>
        <source>Grondweerstand van het zand</source>
        <translation>Resistivity of the sand</translation>
    </message>
    <message>
        <source>Effectieve perimeter</source>
        <translation>Effective perimeter</translation>
    </message>
    <message>
        <source>Buisbank</source>
        <translation>Duct bank</translation>
    </message>
    <message>
        <source>Thermische weerstand</source>
        <translation>Thermal resistivity</translation>
    </message>
    <message>
        <source>Diepte</source>
        <translation>Depth</translation>
    </message>
    <message>
        <source>Hoogte</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Breedte</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Lagen</source>
        <translation>Layers</translation>
    </message>
    <message>
        <source>Dikte (mm)</source>
        <translation>Thickness (mm)</translation>
    </message>
    <message>
        <source>Grondweerstand (Km/W)</source>
        <translation>Ground resistivity (Km/W)</translation>
    </message>
    <message>
        <source>Equivalente grondweerstand:</source>
        <translation>Equivalent ground resistivity:</translation>
    </message>
    <message>
        <source>Berekenen</source>
        <translation>Calculate</translation>
    </message>
    <message>
        <source>Te moeilijk.</source>
        <translation>Too difficult.</translation>
    </message>
    <message>
        <source>Kies eerst de uitdroging (tabblad Ondergronds) of de zoninstraling (tabblad Bovengronds): tot dan blijven de temperaturen en weerstanden uitgeschakeld.</source>
        <translation>First choose the drying (page Underground) or the solar radiation (page Above ground): until then the temperatures and resistivities stay disabled.</translation>
    </message>
</context>
<context>
    <name>kelvo::TOptiesForm</name>
    <message>
        <source>Opties</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Editor</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>Algemeen</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Taal</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Nationaal</source>
        <translation>System language</translation>
    </message>
    <message>
        <source>Nederlands</source>
        <translation>Nederlands</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Muismode</source>
        <translation>Mouse mode</translation>
    </message>
    <message>
        <source>Selecteren</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>Scrollen</source>
        <translation>Scroll</translation>
    </message>
    <message>
        <source>Locatiebestand</source>
        <translation>Location file</translation>
    </message>
    <message>
        <source>Vergrendeling</source>
        <translation>Lock while open</translation>
    </message>
    <message>
        <source>Commentaar tonen na openen</source>
        <translation>Show comment after opening</translation>
    </message>
    <message>
        <source>Verifiëren na opslaan</source>
        <translation>Verify after saving</translation>
    </message>
    <message>
        <source>Backup-interval</source>
        <translation>Backup interval</translation>
    </message>
    <message>
        <source>minuten</source>
        <translation>minutes</translation>
    </message>
    <message>
        <source>Bewerken</source>
        <translation>Editing</translation>
    </message>
    <message>
        <source>Circuits niet slepend verplaatsen</source>
        <translation>Do not move circuits by dragging</translation>
    </message>
    <message>
        <source>Tekenen</source>
        <translation>Drawing</translation>
    </message>
    <message>
        <source>Fijn raster</source>
        <translation>Fine grid</translation>
    </message>
    <message>
        <source>Grof raster</source>
        <translation>Coarse grid</translation>
    </message>
    <message>
        <source>Kleuren</source>
        <translation>Colours</translation>
    </message>
    <message>
        <source>Raster</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>Variabelen</source>
        <translation>Variables</translation>
    </message>
    <message>
        <source>Naam</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Waarde</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Bestandslokaties</source>
        <translation>File locations</translation>
    </message>
    <message>
        <source>Kabeltypenbestand</source>
        <translation>Cable type file</translation>
    </message>
    <message>
        <source>Basis</source>
        <translation>Basic</translation>
    </message>
    <message>
        <source>Wijzigen...</source>
        <translation>Change...</translation>
    </message>
    <message>
        <source>Aanvulling</source>
        <translation>Supplement</translation>
    </message>
    <message>
        <source>Mappen en bestanden</source>
        <translation>Folders and files</translation>
    </message>
    <message>
        <source>Locatiebestanden</source>
        <translation>Location files</translation>
    </message>
    <message>
        <source>Macrobestanden</source>
        <translation>Macro files</translation>
    </message>
    <message>
        <source>Tijdelijke bestanden</source>
        <translation>Temporary files</translation>
    </message>
    <message>
        <source>Backup-bestanden</source>
        <translation>Backup files</translation>
    </message>
    <message>
        <source>Bedrijfsinfobestand</source>
        <translation>Company information file</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Applicatie:</source>
        <translation>Application:</translation>
    </message>
    <message>
        <source>Optiesbestand:</source>
        <translation>Options file:</translation>
    </message>
    <message>
        <source>Helpbestand:</source>
        <translation>Help file:</translation>
    </message>
    <message>
        <source>Beeldbestand:</source>
        <translation>Desktop file:</translation>
    </message>
    <message>
        <source>Berekening</source>
        <translation>Calculation</translation>
    </message>
    <message>
        <source>Temperaturen</source>
        <translation>Temperatures</translation>
    </message>
    <message>
        <source>Maximale geleidertemperatuur bij isolatiesoort</source>
        <translation>Maximum conductor temperature by insulation</translation>
    </message>
    <message>
        <source>Papier, oliedruk</source>
        <translation>Paper, oil pressure</translation>
    </message>
    <message>
        <source>°C</source>
        <translation>°C</translation>
    </message>
    <message>
        <source>Papier, oliegevuld</source>
        <translation>Paper, oil-filled</translation>
    </message>
    <message>
        <source>Papier, massa-geïmpregneerd, interne gasdruk</source>
        <translation>Paper, mass-impregnated, internal gas pressure</translation>
    </message>
    <message>
        <source>Papier, massa-geïmpregneerd</source>
        <translation>Paper, mass-impregnated</translation>
    </message>
    <message>
        <source>Papier, pré-geïmpregneerd, interne gasdruk</source>
        <translation>Paper, pre-impregnated, internal gas pressure</translation>
    </message>
    <message>
        <source>Papier, externe gasdruk</source>
        <translation>Paper, external gas pressure</translation>
    </message>
    <message>
        <source>Rubber</source>
        <translation>Rubber</translation>
    </message>
    <message>
        <source>Butylrubber</source>
        <translation>Butyl rubber</translation>
    </message>
    <message>
        <source>EPR</source>
        <translation>EPR</translation>
    </message>
    <message>
        <source>PVC</source>
        <translation>PVC</translation>
    </message>
    <message>
        <source>PE</source>
        <translation>PE</translation>
    </message>
    <message>
        <source>XLPE gevuld</source>
        <translation>XLPE filled</translation>
    </message>
    <message>
        <source>XLPE ongevuld</source>
        <translation>XLPE unfilled</translation>
    </message>
    <message>
        <source>PPL</source>
        <translation>PPL</translation>
    </message>
    <message>
        <source>Polychloroprene</source>
        <translation>Polychloroprene</translation>
    </message>
    <message>
        <source>HTPE</source>
        <translation>HTPE</translation>
    </message>
    <message>
        <source>Afdrukken</source>
        <translation>Printing</translation>
    </message>
    <message>
        <source>Buitenmarges</source>
        <translation>Outer margins</translation>
    </message>
    <message>
        <source>Boven</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>Bovenmarge</source>
        <translation>Top margin</translation>
    </message>
    <message>
        <source>cm</source>
        <translation>cm</translation>
    </message>
    <message>
        <source>Onder</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>Ondermarge</source>
        <translation>Bottom margin</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Linkermarge</source>
        <translation>Left margin</translation>
    </message>
    <message>
        <source>Rechts</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Rechtermarge</source>
        <translation>Right margin</translation>
    </message>
    <message>
        <source>Binnenmarge</source>
        <translation>Inner margin</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Kleur</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>automatisch</source>
        <translation>automatic</translation>
    </message>
    <message>
        <source>altijd zwart</source>
        <translation>always black</translation>
    </message>
    <message>
        <source>altijd in kleur/grijstinten</source>
        <translation>always in colour/grey tones</translation>
    </message>
    <message>
        <source>Automatische oriëntatie</source>
        <translation>Automatic orientation</translation>
    </message>
    <message>
        <source>Dikkere lijnen (dikte 2) bij dikte 1</source>
        <translation>Thicker lines (width 2) for width 1</translation>
    </message>
    <message>
        <source>Voettekst</source>
        <translation>Footer</translation>
    </message>
    <message>
        <source>Breedte</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Breedte/hoogte</source>
        <translation>Width/height</translation>
    </message>
    <message>
        <source>Breedte %</source>
        <translation>Width %</translation>
    </message>
    <message>
        <source>Inhoud</source>
        <translation>Content</translation>
    </message>
    <message>
        <source>Tekst-
grootte</source>
        <translation>Text
size</translation>
    </message>
    <message>
        <source>Bestand</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Tarvenor-logo</source>
        <translation>Tarvenor logo</translation>
    </message>
    <message>
        <source>Afbeelding</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>Tekstbestand</source>
        <translation>Text file</translation>
    </message>
    <message>
        <source>Locatiebestandsnaam</source>
        <translation>Location file name</translation>
    </message>
    <message>
        <source>Bestandsnaam+datum</source>
        <translation>File name+date</translation>
    </message>
    <message>
        <source>Naam+datum+versie</source>
        <translation>Name+date+version</translation>
    </message>
    <message>
        <source>Naam+datum+comm.</source>
        <translation>Name+date+comm.</translation>
    </message>
    <message>
        <source>Locatiecommentaar</source>
        <translation>Location comment</translation>
    </message>
    <message>
        <source>Extra commentaar</source>
        <translation>Extra comment</translation>
    </message>
    <message>
        <source>Bladnaam en -commentaar</source>
        <translation>Sheet name and comment</translation>
    </message>
    <message>
        <source>Berekeningsinfo</source>
        <translation>Calculation info</translation>
    </message>
    <message>
        <source>Naam+datum+instelling</source>
        <translation>Name+date+setting</translation>
    </message>
    <message>
        <source>Locatie-eigenschappen</source>
        <translation>Location properties</translation>
    </message>
    <message>
        <source>Omgeving</source>
        <translation>Environment</translation>
    </message>
    <message>
        <source>Tekstgrootte</source>
        <translation>Text size</translation>
    </message>
    <message>
        <source>Selecteer locatiebestanden-map</source>
        <translation>Select location files folder</translation>
    </message>
    <message>
        <source>Selecteer macrobestanden-map</source>
        <translation>Select macro files folder</translation>
    </message>
    <message>
        <source>Selecteer tijdelijke-bestanden-map</source>
        <translation>Select temporary files folder</translation>
    </message>
    <message>
        <source>Selecteer backup-bestanden-map</source>
        <translation>Select backup files folder</translation>
    </message>
    <message>
        <source>Selecteer Excel-bestand</source>
        <translation>Select Excel file</translation>
    </message>
    <message>
        <source>Excel-bestanden (*.xlsx *.xls *.xlsm)</source>
        <translation>Excel files (*.xlsx *.xls *.xlsm)</translation>
    </message>
    <message>
        <source>Selecteer RTF-bestand</source>
        <translation>Select RTF file</translation>
    </message>
    <message>
        <source>RTF-bestanden (*.rtf)</source>
        <translation>RTF files (*.rtf)</translation>
    </message>
    <message>
        <source>van</source>
        <translation>of</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>bestaat niet.</source>
        <translation>does not exist.</translation>
    </message>
    <message>
        <source>Selecteer afbeelding</source>
        <translation>Select picture</translation>
    </message>
    <message>
        <source>Bitmap (*.bmp);;JPEG-indeling (*.jpg *.jpeg)</source>
        <translation>Bitmap (*.bmp);;JPEG format (*.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>Selecteer tekstbestand</source>
        <translation>Select text file</translation>
    </message>
    <message>
        <source>Tekstbestanden (*.txt)</source>
        <translation>Text files (*.txt)</translation>
    </message>
</context>
<context>
    <name>kelvo::TPatroonForm</name>
    <message>
        <source>Profiel</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Naam</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Soort</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Aantal waarden</source>
        <translation>Number of values</translation>
    </message>
    <message>
        <source>Punten</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Door 100 delen</source>
        <translation>Divide by 100</translation>
    </message>
    <message>
        <source>Afdrukken...</source>
        <translation>Print...</translation>
    </message>
    <message>
        <source>Kopiëren</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Aan</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Uit</source>
        <translation>Off</translation>
    </message>
</context>
<context>
    <name>kelvo::TPlakkenSpeciaalForm</name>
    <message>
        <source>Plakken speciaal</source>
        <translation>Paste special</translation>
    </message>
    <message>
        <source>Plak geen selecties</source>
        <translation>Do not paste selections</translation>
    </message>
</context>
<context>
    <name>kelvo::TPreviewForm</name>
    <message>
        <source>Afdrukvoorbeeld</source>
        <translation>Print preview</translation>
    </message>
    <message>
        <source>Afdrukken</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Annuleren</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>kelvo::TRealMemoForm</name>
    <message>
        <source>Realmemoform</source>
        <translation>Debug</translation>
    </message>
    <message>
        <source>Openen</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Opslaan</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Knippen</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Kopiëren</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Plakken</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Tekstbestanden (*.txt)</source>
        <translation>Text files (*.txt)</translation>
    </message>
    <message>
        <source>Bestand %1 niet te openen.</source>
        <translation>Cannot open file %1.</translation>
    </message>
    <message>
        <source>Tekstbestand (*.txt)</source>
        <translation>Text file (*.txt)</translation>
    </message>
</context>
<context>
    <name>kelvo::TReportForm</name>
    <message>
        <source>Rapporten</source>
        <translation>Reports</translation>
    </message>
    <message>
        <source>Toevoegen</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Verwijderen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>Object</translation>
    </message>
    <message>
        <source>Beschikbaar</source>
        <translation>Available</translation>
    </message>
    <message>
        <source>Omhoog</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Omlaag</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>Geselecteerd</source>
        <translation>Selected</translation>
    </message>
</context>
<context>
    <name>kelvo::TReportOptionsForm</name>
    <message>
        <source>Rapportinstellingen</source>
        <translation>Report settings</translation>
    </message>
    <message>
        <source>Algemeen</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Doel</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>Tekst</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Word</source>
        <translation>Word</translation>
    </message>
    <message>
        <source>Excel</source>
        <translation>Excel</translation>
    </message>
    <message>
        <source>Blad</source>
        <translation>Sheet</translation>
    </message>
    <message>
        <source>actieve</source>
        <translation>active</translation>
    </message>
    <message>
        <source>alle</source>
        <translation>all</translation>
    </message>
    <message>
        <source>Inhoud</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>geselecteerde</source>
        <translation>selected</translation>
    </message>
    <message>
        <source>alles</source>
        <translation>everything</translation>
    </message>
    <message>
        <source>Sortering</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>geen</source>
        <translation>none</translation>
    </message>
    <message>
        <source>op naam</source>
        <translation>by name</translation>
    </message>
    <message>
        <source>op ID</source>
        <translation>by ID</translation>
    </message>
    <message>
        <source>op tracé</source>
        <translation>by route</translation>
    </message>
    <message>
        <source>op resultaat</source>
        <translation>by result</translation>
    </message>
    <message>
        <source>Complexe waarden</source>
        <translation>Complex values</translation>
    </message>
    <message>
        <source>complex</source>
        <translation>complex</translation>
    </message>
    <message>
        <source>absoluut</source>
        <translation>absolute</translation>
    </message>
    <message>
        <source>Overig</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>Eigenschappen</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>Commentaar</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>Hyperlinks</source>
        <translation>Hyperlinks</translation>
    </message>
    <message>
        <source>Andere berekeningen</source>
        <translation>Other calculations</translation>
    </message>
    <message>
        <source>Netwerk grafisch</source>
        <translation>Location as pictures</translation>
    </message>
    <message>
        <source>Herhaal kabelgegevens per kabeldeel</source>
        <translation>Repeat cable data per cable part</translation>
    </message>
    <message>
        <source>Herhaal verbindinggegevens per deel</source>
        <translation>Repeat connection data per part</translation>
    </message>
    <message>
        <source>Pagina-instelling</source>
        <translation>Page setup</translation>
    </message>
    <message>
        <source>Stand</source>
        <translation>Orientation</translation>
    </message>
    <message>
        <source>Staand</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>Liggend</source>
        <translation>Landscape</translation>
    </message>
    <message>
        <source>Tabel-instelling</source>
        <translation>Table setup</translation>
    </message>
    <message>
        <source>Lijnen</source>
        <translation>Lines</translation>
    </message>
    <message>
        <source>Eén pagina breed</source>
        <translation>One page wide</translation>
    </message>
    <message>
        <source>Rasterlijnen</source>
        <translation>Grid lines</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>Header</translation>
    </message>
    <message>
        <source>Eén regel</source>
        <translation>One row</translation>
    </message>
    <message>
        <source>Twee regels</source>
        <translation>Two rows</translation>
    </message>
</context>
<context>
    <name>kelvo::TSelecteerForm</name>
    <message>
        <source>Selecteer</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Annuleren</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Alles selecteren</source>
        <translation>Select all</translation>
    </message>
</context>
<context>
    <name>kelvo::TSelecteerTypeForm</name>
    <message>
        <source>Type selecteren</source>
        <translation>Select type</translation>
    </message>
    <message>
        <source>Component</source>
        <translation>Component</translation>
    </message>
    <message>
        <source>Kabel</source>
        <translation>Cable</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
</context>
<context>
    <name>kelvo::TSelecteerZelmarForm</name>
    <message>
        <source>Selecteren</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>Tak</source>
        <translation>Branch</translation>
    </message>
    <message>
        <source>Tekst</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Selectie</source>
        <translation>Selection</translation>
    </message>
    <message>
        <source>Naam</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Soort</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Blad</source>
        <translation>Sheet</translation>
    </message>
    <message>
        <source>Deselecteren</source>
        <translation>Deselect</translation>
    </message>
</context>
<context>
    <name>kelvo::TSelectieForm</name>
    <message>
        <source>Selectie</source>
        <translation>Selection</translation>
    </message>
    <message>
        <source>Algemeen</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Naam</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Objecten</source>
        <translation>Objects</translation>
    </message>
    <message>
        <source>Niet wijzigen</source>
        <translation>Keep unchanged</translation>
    </message>
    <message>
        <source>Geselecteerde objecten toevoegen</source>
        <translation>Add the selected objects</translation>
    </message>
    <message>
        <source>Vervangen door geselecteerde objecten</source>
        <translation>Replace by the selected objects</translation>
    </message>
    <message>
        <source>Geselecteerde objecten verwijderen</source>
        <translation>Remove the selected objects</translation>
    </message>
    <message>
        <source>Objecten op alle bladen</source>
        <translation>Objects on all sheets</translation>
    </message>
    <message>
        <source>Sleep een object naar een andere plaats om de volgorde te wijzigen</source>
        <translation>Drag an object to another place to change the order</translation>
    </message>
</context>
<context>
    <name>kelvo::TSelectieFrame</name>
    <message>
        <source>Selecties waarin het object staat:</source>
        <translation>Selections that hold the object:</translation>
    </message>
</context>
<context>
    <name>kelvo::TSheetForm</name>
    <message>
        <source>Blad</source>
        <translation>Sheet</translation>
    </message>
    <message>
        <source>Algemeen</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Naam</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Grof raster</source>
        <translation>Coarse grid</translation>
    </message>
    <message>
        <source>Breedte</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Grof-rasterbreedte</source>
        <translation>Coarse grid width</translation>
    </message>
    <message>
        <source>x 2 cm</source>
        <translation>x 2 cm</translation>
    </message>
    <message>
        <source>Hoogte</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Grof-rasterhoogte</source>
        <translation>Coarse grid height</translation>
    </message>
    <message>
        <source>Commentaar</source>
        <translation>Comment</translation>
    </message>
</context>
<context>
    <name>kelvo::TStapbelastingForm</name>
    <message>
        <source>Stapbelasting</source>
        <translation>Step load</translation>
    </message>
    <message>
        <source>Nieuwe belasting</source>
        <translation>New current</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Max</translation>
    </message>
    <message>
        <source>Nieuwe belasting = maximale stroom</source>
        <translation>New current = maximum current</translation>
    </message>
    <message>
        <source>Waarden kopiëren</source>
        <translation>Copy values</translation>
    </message>
    <message>
        <source>Temperatuur [°C]</source>
        <translation>Temperature [°C]</translation>
    </message>
    <message>
        <source>Geleidertemperatuur</source>
        <translation>Conductor temperature</translation>
    </message>
    <message>
        <source>Buitenmanteltemperatuur</source>
        <translation>Outer sheath temperature</translation>
    </message>
    <message>
        <source>Maximale geleidertemperatuur</source>
        <translation>Maximum conductor temperature</translation>
    </message>
    <message>
        <source>Geen uitkomst: de voorbelasting (%1 A) mag niet groter zijn dan de nieuwe belasting (%2 A).</source>
        <translation>No result: the current before (%1 A) may not exceed the new current (%2 A).</translation>
    </message>
</context>
<context>
    <name>kelvo::TStringGridForm</name>
    <message>
        <source>Tabel</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Selecteren</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>Sluiten</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Kopiëren</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Sorteren</source>
        <translation>Sort</translation>
    </message>
    <message>
        <source>Kolom sorteren</source>
        <translation>Sort column</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Filter aan</source>
        <translation>Filter on</translation>
    </message>
    <message>
        <source>Filter uit</source>
        <translation>Filter off</translation>
    </message>
    <message>
        <source>Als tekst tonen...</source>
        <translation>Show as text...</translation>
    </message>
    <message>
        <source>Opslaan als...</source>
        <translation>Save as...</translation>
    </message>
    <message>
        <source>Exporteren...</source>
        <translation>Export...</translation>
    </message>
    <message>
        <source>Rij(en)</source>
        <translation>Row(s)</translation>
    </message>
    <message>
        <source>Kolom(men)</source>
        <translation>Column(s)</translation>
    </message>
    <message>
        <source>Alles</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Verwijderen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>(All)</source>
        <translation>(All)</translation>
    </message>
    <message>
        <source>(leeg)</source>
        <translation>(empty)</translation>
    </message>
    <message>
        <source>Opslaan</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Tekstbestand (*.txt)</source>
        <translation>Text file (*.txt)</translation>
    </message>
    <message>
        <source>Fout bij opslaan</source>
        <translation>Error saving</translation>
    </message>
    <message>
        <source>Het exportbestand is niet opgeslagen.</source>
        <translation>The export file was not saved.</translation>
    </message>
    <message>
        <source>Het exportbestand is opgeslagen als</source>
        <translation>The export file was saved as</translation>
    </message>
</context>
<context>
    <name>kelvo::TTekstForm</name>
    <message>
        <source>Tekst</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Presentatie</source>
        <translation>Presentation</translation>
    </message>
    <message>
        <source>Kleur</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Klik om de kleur te kiezen</source>
        <translation>Click to choose the colour</translation>
    </message>
    <message>
        <source>Grootte</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Lettertype</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Stijl</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>Standaard</source>
        <translation>Regular</translation>
    </message>
    <message>
        <source>Vet</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>Cursief</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>Vet Cursief</source>
        <translation>Bold Italic</translation>
    </message>
    <message>
        <source>Onderstreept</source>
        <translation>Underline</translation>
    </message>
    <message>
        <source>Vet Onderstreept</source>
        <translation>Bold Underline</translation>
    </message>
    <message>
        <source>Cursief Onderstreept</source>
        <translation>Italic Underline</translation>
    </message>
    <message>
        <source>Vet Cursief Onderstreept</source>
        <translation>Bold Italic Underline</translation>
    </message>
    <message>
        <source>Op de kop</source>
        <translation>Upside down</translation>
    </message>
</context>
<context>
    <name>kelvo::TTweeSchillenForm</name>
    <message>
        <source>Twee schillenmodel</source>
        <translation>Two-zone model</translation>
    </message>
    <message>
        <source>Kabelparameters</source>
        <translation>Cable parameters</translation>
    </message>
    <message>
        <source>Type kabel</source>
        <translation>Cable type</translation>
    </message>
    <message>
        <source>Configuratie</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>Aantal circuits</source>
        <translation>Number of circuits</translation>
    </message>
    <message>
        <source>Thermische weerstand isolatie + schermen conform NEN-IEC 60287-2-1</source>
        <translation>Thermal resistance of the insulation and screens after NEN-IEC 60287-2-1</translation>
    </message>
    <message>
        <source>Thermische weerstand tussen metaalmantel en bewapening conform NEN-IEC 60287-2-1</source>
        <translation>Thermal resistance between metal sheath and armour after NEN-IEC 60287-2-1</translation>
    </message>
    <message>
        <source>Thermische weerstand buitenmantel conform NEN-IEC 60287-2-1</source>
        <translation>Thermal resistance of the outer serving after NEN-IEC 60287-2-1</translation>
    </message>
    <message>
        <source>Verliezen in de metalen mantel conform NEN-IEC 60287-1-1</source>
        <translation>Losses in the metal sheath after NEN-IEC 60287-1-1</translation>
    </message>
    <message>
        <source>Verliezen in de armering conform NEN-IEC 60287-1-1</source>
        <translation>Losses in the armour after NEN-IEC 60287-1-1</translation>
    </message>
    <message>
        <source>Externe diameter kabel</source>
        <translation>External diameter of the cable</translation>
    </message>
    <message>
        <source>Hart op hart afstand tussen de kabels bij platvlak en bij 3 circuits in driehoek of 3 x 3-aderige kabels afstand tussen circuits</source>
        <translation>Centre-to-centre distance between the cables in flat formation; with 3 circuits in trefoil or 3 three-core cables, the distance between the circuits</translation>
    </message>
    <message>
        <source>Liggingsdiepte tot bovenkant kabels</source>
        <translation>Laying depth to the top of the cables</translation>
    </message>
    <message>
        <source>Dielektrische verliezen</source>
        <translation>Dielectric losses</translation>
    </message>
    <message>
        <source>Omgevingsparameters</source>
        <translation>Ambient parameters</translation>
    </message>
    <message>
        <source>θomg</source>
        <translation>θamb</translation>
    </message>
    <message>
        <source>Omgevingstemperatuur</source>
        <translation>Ambient temperature</translation>
    </message>
    <message>
        <source>θgel</source>
        <translation>θcond</translation>
    </message>
    <message>
        <source>Maximale geleidertemperatuur</source>
        <translation>Maximum conductor temperature</translation>
    </message>
    <message>
        <source>Gemiddeld laagste grondwaterstand m - mv</source>
        <translation>Mean lowest groundwater level, m below ground level</translation>
    </message>
    <message>
        <source>g nat</source>
        <translation>g wet</translation>
    </message>
    <message>
        <source>Thermische weerstand van natte grond</source>
        <translation>Thermal resistivity of wet soil</translation>
    </message>
    <message>
        <source>g droog</source>
        <translation>g dry</translation>
    </message>
    <message>
        <source>Thermische weerstand van droge grond</source>
        <translation>Thermal resistivity of dry soil</translation>
    </message>
    <message>
        <source>Initiële warmteverliezen kabel</source>
        <translation>Initial heat losses of the cable</translation>
    </message>
    <message>
        <source>Liggingsdiepte tot hart circuit/kabel</source>
        <translation>Laying depth to the centre of the circuit or cable</translation>
    </message>
    <message>
        <source>Thermische weerstand naar de omgeving</source>
        <translation>Thermal resistance to the surroundings</translation>
    </message>
    <message>
        <source>Aantal geleiders per kabel</source>
        <translation>Number of conductors per cable</translation>
    </message>
    <message>
        <source>Geleiderverliezen</source>
        <translation>Conductor losses</translation>
    </message>
    <message>
        <source>W totaal:</source>
        <translation>W total:</translation>
    </message>
    <message>
        <source>Totale warmteverlies vanuit de kabel</source>
        <translation>Total heat loss from the cable</translation>
    </message>
    <message>
        <source>θmantel:</source>
        <translation>θsheath:</translation>
    </message>
    <message>
        <source>Temperatuur buitenmantel</source>
        <translation>Temperature of the outer sheath</translation>
    </message>
    <message>
        <source>Kritische uitdrogingstemperatuur</source>
        <translation>Critical drying temperature</translation>
    </message>
    <message>
        <source>Grondwaterstand beneden kabelniveau</source>
        <translation>Groundwater level below cable level</translation>
    </message>
    <message>
        <source>Verhouding droge/natte g-waarde</source>
        <translation>Ratio of dry to wet g value</translation>
    </message>
    <message>
        <source>Uitdroging?</source>
        <translation>Drying out?</translation>
    </message>
    <message>
        <source>Bestaat er risico van gronduitdroging rondom de kabels?</source>
        <translation>Is there a risk of the soil drying out round the cables?</translation>
    </message>
    <message>
        <source>Overnemen</source>
        <translation>Take over</translation>
    </message>
    <message>
        <source>Gegevens van het geselecteerde circuit overnemen</source>
        <translation>Take over the data of the selected circuit</translation>
    </message>
    <message>
        <source>Sluiten</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Bereken eerst de temperaturen van de locatie.</source>
        <translation>Calculate the temperatures of the location first.</translation>
    </message>
    <message>
        <source>Niet gebruikt in de locatie: die rekent met de vulling van de geul, %1 K·m/W.</source>
        <translation>Not used in the location: it calculates with the filling of the trough, %1 K·m/W.</translation>
    </message>
    <message>
        <source>Niet gebruikt in de locatie: die rekent zonder gedeeltelijke gronduitdroging, met %1 K·m/W.</source>
        <translation>Not used in the location: it calculates without partial drying of the soil, with %1 K·m/W.</translation>
    </message>
    <message>
        <source>Geen uitkomst uit een waarde buiten het bereik: %1.</source>
        <translation>No result from a value out of range: %1.</translation>
    </message>
    <message>
        <source>De locatie heeft %1 circuits naast elkaar op deze diepte; het model kent hier alleen het aantal dat de lijst biedt.</source>
        <translation>The location has %1 circuits side by side at this depth; the model knows only the numbers the list offers here.</translation>
    </message>
</context>
<context>
    <name>kelvo::TTypeUpdateForm</name>
    <message>
        <source>Typen updaten</source>
        <translation>Update types</translation>
    </message>
    <message>
        <source>Totaal</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Geselecteerd</source>
        <translation>Selected</translation>
    </message>
    <message>
        <source>Geselecteerd
met bekend type</source>
        <translation>Selected
with known type</translation>
    </message>
    <message>
        <source>Geselecteerd met
afwijkende gegevens</source>
        <translation>Selected with
differing data</translation>
    </message>
    <message>
        <source>Update?</source>
        <translation>Update?</translation>
    </message>
    <message>
        <source>Circuits</source>
        <translation>Circuits</translation>
    </message>
    <message>
        <source>Profielen</source>
        <translation>Profiles</translation>
    </message>
    <message>
        <source>Op alle bladen</source>
        <translation>On all sheets</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Annuleren</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Verschillen</source>
        <translation>Differences</translation>
    </message>
</context>
<context>
    <name>kelvo::TTypeViewForm</name>
    <message>
        <source>Type-viewer</source>
        <translation>Type viewer</translation>
    </message>
    <message>
        <source>Kabeltype</source>
        <translation>Cable type</translation>
    </message>
    <message>
        <source>Profieltype</source>
        <translation>Profile type</translation>
    </message>
    <message>
        <source>Types</source>
        <translation>Types</translation>
    </message>
    <message>
        <source>Exporteren</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>De kabeltypen van de lijst naar een Excel-bestand exporteren</source>
        <translation>Export the listed cable types to an Excel file</translation>
    </message>
    <message>
        <source>Opnieuw inlezen</source>
        <translation>Read again</translation>
    </message>
    <message>
        <source>De typenbestanden opnieuw inlezen</source>
        <translation>Read the type files again</translation>
    </message>
    <message>
        <source>Controleren</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>De typen van de lijst controleren</source>
        <translation>Check the listed types</translation>
    </message>
    <message>
        <source>Auto breedte</source>
        <translation>Auto width</translation>
    </message>
    <message>
        <source>De kolommen passend maken</source>
        <translation>Fit the columns to their texts</translation>
    </message>
    <message>
        <source>Sluiten</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Het typenbestand is niet opgeslagen.</source>
        <translation>The type file has not been saved.</translation>
    </message>
    <message>
        <source>Het typenbestand is opgeslagen als</source>
        <translation>The type file has been saved as</translation>
    </message>
    <message>
        <source>Geen fouten in types.</source>
        <translation>No errors in types.</translation>
    </message>
    <message>
        <source>Fouten in types</source>
        <translation>Errors in types</translation>
    </message>
</context>
<context>
    <name>kelvo::TVariabelenForm</name>
    <message>
        <source>Variabelen</source>
        <translation>Variables</translation>
    </message>
    <message>
        <source>Naam</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Waarde</source>
        <translation>Value</translation>
    </message>
</context>
<context>
    <name>kelvo::TViewForm</name>
    <message>
        <source>Views</source>
        <translation>Views</translation>
    </message>
    <message>
        <source>Toevoegen</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Verwijderen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Component</source>
        <translation>Component</translation>
    </message>
    <message>
        <source>Edit mode</source>
        <translation>Edit mode</translation>
    </message>
    <message>
        <source>Naam</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Bijzonderheden</source>
        <translation>Particulars</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Stroom</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>Result mode</source>
        <translation>Result mode</translation>
    </message>
    <message>
        <source>Overig</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>View-bestand:</source>
        <translation>Views file:</translation>
    </message>
</context>
<context>
    <name>kelvo::TWarmtebronForm</name>
    <message>
        <source>Warmtebron</source>
        <translation>Heat source</translation>
    </message>
    <message>
        <source>Algemeen</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Naam</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Naam van de warmtebron</source>
        <translation>Name of the heat source</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Diepte</source>
        <translation>Depth</translation>
    </message>
    <message>
        <source>Warmte</source>
        <translation>Heat</translation>
    </message>
    <message>
        <source>Temperatuur</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>Diameter</source>
        <translation>Diameter</translation>
    </message>
    <message>
        <source>Bijzonderheden</source>
        <translation>Particulars</translation>
    </message>
    <message>
        <source>Notitie</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Presentatie</source>
        <translation>Presentation</translation>
    </message>
</context>
<context>
    <name>kelvo::TZelmarForm</name>
    <message>
        <source>Printerinstellingen</source>
        <translation>Printer setup</translation>
    </message>
    <message>
        <source>Er is geen programma gevonden dat %1 kan openen.</source>
        <translation>No program was found that can open %1.</translation>
    </message>
</context>
<context>
    <name>kelvo::TZoekForm</name>
    <message>
        <source>Selecteren</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>Zoeken naar:</source>
        <translation>Find what:</translation>
    </message>
    <message>
        <source>Zoeken in</source>
        <translation>Look in</translation>
    </message>
    <message>
        <source>&amp;Naam en ID</source>
        <translation>&amp;Name and ID</translation>
    </message>
    <message>
        <source>&amp;Tekst</source>
        <translation>&amp;Text</translation>
    </message>
    <message>
        <source>Typ&amp;e</source>
        <translation>Typ&amp;e</translation>
    </message>
    <message>
        <source>&amp;Bijzonderheden</source>
        <translation>&amp;Particulars</translation>
    </message>
    <message>
        <source>Zoekopties</source>
        <translation>Search options</translation>
    </message>
    <message>
        <source>&amp;Identieke hoofdletter/kleine letters</source>
        <translation>Match &amp;case</translation>
    </message>
    <message>
        <source>&amp;Heel woord</source>
        <translation>&amp;Whole word</translation>
    </message>
    <message>
        <source>Precies identiek</source>
        <translation>Exactly identical</translation>
    </message>
    <message>
        <source>Een sterretje is nul of meer karakters; Een vraagteken is precies één karakter</source>
        <translation>An asterisk is zero or more characters; a question mark is exactly one character</translation>
    </message>
    <message>
        <source>&amp;Jokertekens gebruiken</source>
        <translation>Use &amp;wildcards</translation>
    </message>
</context>
<context>
    <name>kelvo::ThreadCalculationRunner</name>
    <message>
        <source>Berekening</source>
        <translation>Calculation</translation>
    </message>
    <message>
        <source>Bezig met berekenen...</source>
        <translation>Calculating...</translation>
    </message>
</context>
<context>
    <name>kelvo::ThreadUploadPort</name>
    <message>
        <source>FTP</source>
        <translation>FTP</translation>
    </message>
    <message>
        <source>Stoppen</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Uploaden naar %1...</source>
        <translation>Uploading to %1...</translation>
    </message>
</context>
<context>
    <name>kelvo::TypeWorkbookDownloads</name>
    <message>
        <source>Typebestand downloaden</source>
        <translation>Downloading type workbook</translation>
    </message>
    <message>
        <source>Typebestand downloaden van %1...</source>
        <translation>Downloading the type workbook from %1...</translation>
    </message>
    <message>
        <source>Annuleren</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1 van %2 kB</source>
        <translation>%1 of %2 kB</translation>
    </message>
    <message>
        <source>%1 kB ontvangen</source>
        <translation>%1 kB received</translation>
    </message>
</context>
<context>
    <name>kelvo::ViewPort</name>
    <message>
        <source>Er is geen bestand gekozen om naar af te drukken.</source>
        <translation>No file was chosen to print to.</translation>
    </message>
    <message>
        <source>De map van %1 bestaat niet.</source>
        <translation>The folder of %1 does not exist.</translation>
    </message>
    <message>
        <source>Het bestand %1 kan niet worden geschreven.</source>
        <translation>The file %1 cannot be written.</translation>
    </message>
    <message>
        <source>Er is geen printer gekozen; kies in het afdrukvenster een printer of afdrukken naar een bestand (PDF).</source>
        <translation>No printer was chosen; choose a printer or printing to a file (PDF) in the print dialog.</translation>
    </message>
    <message>
        <source>De printer %1 heeft het document niet aangenomen.</source>
        <translation>The printer %1 did not accept the document.</translation>
    </message>
    <message>
        <source>Het afdrukken is mislukt.</source>
        <translation>Printing failed.</translation>
    </message>
</context>
<context>
    <name>kelvo::WaardenGrid</name>
    <message>
        <source>Alles kopiëren</source>
        <translation>Copy all</translation>
    </message>
    <message>
        <source>Kopiëren</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Plakken</source>
        <translation>Paste</translation>
    </message>
</context>
<context>
    <name>locationfile</name>
    <message>
        <source>Blad</source>
        <translation>Sheet</translation>
    </message>
    <message>
        <source>Ongeldige waarde op regel</source>
        <translation>Invalid value on line</translation>
    </message>
    <message>
        <source>Te veel waarden op regel</source>
        <translation>Too many values on line</translation>
    </message>
    <message>
        <source>maximaal</source>
        <translation>maximum</translation>
    </message>
    <message>
        <source>dubbel nummer, nieuw nummer</source>
        <translation>duplicate number, new number</translation>
    </message>
    <message>
        <source>ongeldig nummer, nieuw nummer</source>
        <translation>invalid number, new number</translation>
    </message>
    <message>
        <source>Onjuiste locatieversie</source>
        <translation>Incorrect location version</translation>
    </message>
    <message>
        <source>Het locatiebestand is onvolledig.</source>
        <translation>The location file is incomplete.</translation>
    </message>
    <message>
        <source>Onbekende gegevens:</source>
        <translation>Unknown data:</translation>
    </message>
    <message>
        <source>Selectie</source>
        <translation>Selection</translation>
    </message>
    <message>
        <source>Fout bij openen</source>
        <translation>Error opening</translation>
    </message>
    <message>
        <source>Nieuwere locatieversie</source>
        <translation>Newer location version</translation>
    </message>
    <message>
        <source>Installeer een nieuwe versie van het programma</source>
        <translation>Install a newer version of the program</translation>
    </message>
    <message>
        <source>Onbekende locatieversie</source>
        <translation>Unknown location version</translation>
    </message>
    <message>
        <source>Geen locatie</source>
        <translation>Not a location file</translation>
    </message>
    <message>
        <source>Het locatiebestand bestaat niet.</source>
        <translation>The location file does not exist.</translation>
    </message>
    <message>
        <source>Het locatiebestand kan niet worden gelezen.</source>
        <translation>The location file cannot be read.</translation>
    </message>
    <message>
        <source>Fout bij het lezen van het locatiebestand</source>
        <translation>Error reading the location file</translation>
    </message>
    <message>
        <source>ingelezen zoals opgeslagen; de stationaire toestand is zo te berekenen, het verloop in de tijd (stapbelasting, noodstroom, dagcyclus) niet.</source>
        <translation>read as saved; the steady state can be calculated like this, the course in time (step load, emergency current, daily cycle) cannot.</translation>
    </message>
    <message>
        <source>ingelezen zoals opgeslagen, maar zo niet te berekenen.</source>
        <translation>read as saved, but cannot be calculated like this.</translation>
    </message>
    <message>
        <source>Onvoldoende geheugen</source>
        <translation>Out of memory</translation>
    </message>
    <message>
        <source>Het bestand is onvolledig: het houdt op in</source>
        <translation>The file is incomplete: it stops in</translation>
    </message>
    <message>
        <source>Dit object en wat in het bestand daarna kwam, zijn niet gelezen.</source>
        <translation>This object and whatever came after it in the file were not read.</translation>
    </message>
    <message>
        <source>ongeldige waarde;</source>
        <translation>invalid value;</translation>
    </message>
    <message>
        <source>dubbel nummer;</source>
        <translation>duplicate number;</translation>
    </message>
    <message>
        <source>… en nog %1 regels met onbekende gegevens</source>
        <translation>… and %1 more lines of unknown data</translation>
    </message>
    <message>
        <source>Onvoldoende geheugen bij het lezen van</source>
        <translation>Out of memory while reading</translation>
    </message>
    <message>
        <source>de locatie</source>
        <translation>the location</translation>
    </message>
    <message>
        <source>Geen locatie: een NUL-byte op positie %1 (geen tekst)</source>
        <translation>No location: a NUL byte at position %1 (no text)</translation>
    </message>
    <message>
        <source>Het locatiebestand is te groot</source>
        <translation>The location file is too large</translation>
    </message>
    <message>
        <source>de grens is</source>
        <translation>the limit is</translation>
    </message>
    <message>
        <source>De locatie kan niet worden samengesteld (%1)</source>
        <translation>The location cannot be composed (%1)</translation>
    </message>
    <message>
        <source>regel %1 (%2) is niet te lezen;</source>
        <translation>line %1 (%2) cannot be read;</translation>
    </message>
    <message>
        <source>regel %1: een tweede regel %2;</source>
        <translation>line %1: a second %2 line;</translation>
    </message>
    <message>
        <source>circuit op regel %1</source>
        <translation>circuit on line %1</translation>
    </message>
</context>
<context>
    <name>macro</name>
    <message>
        <source>onbekend commando</source>
        <translation>unknown statement</translation>
    </message>
    <message>
        <source>fout met haakjes</source>
        <translation>bracket error</translation>
    </message>
    <message>
        <source>onjuist aantal parameters</source>
        <translation>wrong number of parameters</translation>
    </message>
    <message>
        <source>vreemde tekst</source>
        <translation>unexpected text</translation>
    </message>
    <message>
        <source>geen conditie of procedure bij end</source>
        <translation>no condition or procedure for end</translation>
    </message>
    <message>
        <source>onjuiste afsluiting</source>
        <translation>wrong closing statement</translation>
    </message>
    <message>
        <source>conditie of procedure niet afgesloten</source>
        <translation>condition or procedure not closed</translation>
    </message>
    <message>
        <source>geen if bij else</source>
        <translation>no if for else</translation>
    </message>
    <message>
        <source>tweede else</source>
        <translation>second else</translation>
    </message>
    <message>
        <source>proceduredefinitie in loop of genest</source>
        <translation>procedure definition inside a loop or nested</translation>
    </message>
    <message>
        <source>aangeroepen procedure bestaat niet</source>
        <translation>called procedure does not exist</translation>
    </message>
    <message>
        <source>onbekende parametersoort</source>
        <translation>unknown kind of parameter</translation>
    </message>
    <message>
        <source>onbekend attribuut</source>
        <translation>unknown attribute</translation>
    </message>
    <message>
        <source>onbekend objectsoort</source>
        <translation>unknown kind of object</translation>
    </message>
    <message>
        <source>object niet gevonden</source>
        <translation>object not found</translation>
    </message>
    <message>
        <source>onjuiste tekst-naar-waarde-conversie</source>
        <translation>invalid text-to-value conversion</translation>
    </message>
    <message>
        <source>onjuist vergelijkingsteken</source>
        <translation>invalid comparison operator</translation>
    </message>
    <message>
        <source>onbekende variabele</source>
        <translation>unknown variable</translation>
    </message>
    <message>
        <source>attribuutwaarde niet beschikbaar</source>
        <translation>attribute value not available</translation>
    </message>
    <message>
        <source>onjuiste waardesoort</source>
        <translation>wrong kind of value</translation>
    </message>
    <message>
        <source>ongeschikte operatie voor variabele</source>
        <translation>operation not allowed for the variable</translation>
    </message>
    <message>
        <source>delen door nul</source>
        <translation>division by zero</translation>
    </message>
    <message>
        <source>ongeschikte operatie voor attribuut</source>
        <translation>operation not allowed for the attribute</translation>
    </message>
    <message>
        <source>objecttype onbekend</source>
        <translation>object type unknown</translation>
    </message>
    <message>
        <source>fout met attribuuthaakjes</source>
        <translation>bracket error in attribute</translation>
    </message>
    <message>
        <source>onjuiste naamsoort</source>
        <translation>wrong kind of name</translation>
    </message>
    <message>
        <source>onjuist aantal parameters in functie</source>
        <translation>wrong number of arguments in function</translation>
    </message>
    <message>
        <source>waarde buiten bereik</source>
        <translation>value out of range</translation>
    </message>
    <message>
        <source>attribuutwaarde buiten bereik</source>
        <translation>attribute value out of range</translation>
    </message>
    <message>
        <source>onjuiste eerste parametersoort</source>
        <translation>wrong kind of first parameter</translation>
    </message>
    <message>
        <source>attribuut ongeschikt voor operatie</source>
        <translation>attribute not suitable for the operation</translation>
    </message>
    <message>
        <source>onjuiste parametersoort</source>
        <translation>wrong kind of parameter</translation>
    </message>
    <message>
        <source>fout in berekening</source>
        <translation>calculation error</translation>
    </message>
    <message>
        <source>fout bij opslaan netwerk</source>
        <translation>error saving the location</translation>
    </message>
    <message>
        <source>fout bij openen netwerk</source>
        <translation>error opening the location</translation>
    </message>
    <message>
        <source>nummer buiten bereik</source>
        <translation>number out of range</translation>
    </message>
    <message>
        <source>geen stored netwerk</source>
        <translation>no stored location</translation>
    </message>
    <message>
        <source>fout bij openen van bestand</source>
        <translation>error opening file</translation>
    </message>
    <message>
        <source>bestand bestaat niet</source>
        <translation>file does not exist</translation>
    </message>
    <message>
        <source>fout bij openen van Excel-bestand</source>
        <translation>error opening workbook file</translation>
    </message>
    <message>
        <source>index bezet</source>
        <translation>index in use</translation>
    </message>
    <message>
        <source>bestand niet geopend</source>
        <translation>file not open</translation>
    </message>
    <message>
        <source>onjuist werkblad, rij of kolom</source>
        <translation>invalid worksheet, row or column</translation>
    </message>
    <message>
        <source>fout bij opslaan van Excel-bestand</source>
        <translation>error saving workbook file</translation>
    </message>
    <message>
        <source>fout; één niveau maken</source>
        <translation>error; only one folder level can be created</translation>
    </message>
    <message>
        <source>ongeldig format</source>
        <translation>invalid format</translation>
    </message>
    <message>
        <source>procedure bestaat niet</source>
        <translation>procedure does not exist</translation>
    </message>
    <message>
        <source>maximale aanroepdiepte (1000) bereikt</source>
        <translation>maximum call depth (1000) reached</translation>
    </message>
    <message>
        <source>fout bij opstarten van Excel</source>
        <translation>error starting the spreadsheet program</translation>
    </message>
    <message>
        <source>nog niet beschikbaar</source>
        <translation>not available yet</translation>
    </message>
    <message>
        <source>onbekende fout</source>
        <translation>unknown error</translation>
    </message>
    <message>
        <source>Er wordt al een macro uitgevoerd.</source>
        <translation>A macro is already running.</translation>
    </message>
    <message>
        <source>Debug</source>
        <translation>Debug</translation>
    </message>
    <message>
        <source>Macro afgebroken.</source>
        <translation>Macro cancelled.</translation>
    </message>
    <message>
        <source>Maximale uitvoeringstijd (%1 s) bereikt.</source>
        <translation>Maximum run time (%1 s) reached.</translation>
    </message>
    <message>
        <source>Maximaal aantal iteraties (%1) bereikt.</source>
        <translation>Maximum number of iterations (%1) reached.</translation>
    </message>
    <message>
        <source>in uitvoering van regel</source>
        <translation>while running line</translation>
    </message>
    <message>
        <source>Macrobestand</source>
        <translation>Macro file</translation>
    </message>
    <message>
        <source>kan niet geopend worden.</source>
        <translation>cannot be opened.</translation>
    </message>
    <message>
        <source>niet-toegestane commando's aanwezig</source>
        <translation>contains statements that are not allowed</translation>
    </message>
    <message>
        <source>in regel</source>
        <translation>in line</translation>
    </message>
    <message>
        <source>van regel</source>
        <translation>from line</translation>
    </message>
    <message>
        <source>Via macro</source>
        <translation>Via macro</translation>
    </message>
    <message>
        <source>Het exportbestand is niet opgeslagen.</source>
        <translation>The export file was not saved.</translation>
    </message>
    <message>
        <source>Het exportbestand is opgeslagen als</source>
        <translation>The export file was saved as</translation>
    </message>
    <message>
        <source>maximale uitvoeringstijd bereikt</source>
        <translation>maximum execution time reached</translation>
    </message>
    <message>
        <source>Maximale uitvoer van tekstmacro's (%1 tekens) bereikt.</source>
        <translation>Maximum output of text macros (%1 characters) reached.</translation>
    </message>
    <message>
        <source>Macrobestand %1 is te groot: %2; de grens is %3.</source>
        <translation>Macro file %1 is too large: %2; the limit is %3.</translation>
    </message>
    <message>
        <source>meer dan</source>
        <translation>more than</translation>
    </message>
    <message>
        <source>Er is geen map voor de instellingen van de gebruiker</source>
        <translation>There is no folder for the user's settings</translation>
    </message>
    <message>
        <source>De macro %1 is niet op deze computer gemaakt of eerder bevestigd.

Een macrobestand werkt als een programma van u: het leest en schrijft bestanden met al uw rechten. Voer het alleen uit als u weet van wie het komt en wat het doet.

De macro uitvoeren?</source>
        <translation>The macro %1 was not made on this computer nor confirmed before.

A macro file acts as a program of yours: it reads and writes files with all your rights. Run it only when you know where it comes from and what it does.

Run the macro?</translation>
    </message>
    <message>
        <source>Maximale omvang van uitvoer en meldingen (%1) bereikt.</source>
        <translation>Largest size of output and messages (%1) reached.</translation>
    </message>
</context>
<context>
    <name>model</name>
    <message>
        <source>Kabeltype</source>
        <translation>Cable type</translation>
    </message>
    <message>
        <source>Unom</source>
        <translation>Unom</translation>
    </message>
    <message>
        <source>Soort</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Profieltype</source>
        <translation>Profile type</translation>
    </message>
    <message>
        <source>Bestand kan niet worden geopend</source>
        <translation>File cannot be opened</translation>
    </message>
    <message>
        <source>Geen xlsx- of xls-werkmap</source>
        <translation>Not an xlsx or xls workbook</translation>
    </message>
    <message>
        <source>Cachemap kan niet worden gemaakt:</source>
        <translation>Cache folder cannot be created:</translation>
    </message>
    <message>
        <source>Tijdelijk bestand kan niet worden gemaakt:</source>
        <translation>Temporary file cannot be created:</translation>
    </message>
    <message>
        <source>Bestand kan niet in de cachemap worden geschreven</source>
        <translation>File cannot be written to the cache folder</translation>
    </message>
    <message>
        <source>HTTP-fout</source>
        <translation>HTTP error</translation>
    </message>
    <message>
        <source>Time-out bij het downloaden</source>
        <translation>Download timed out</translation>
    </message>
    <message>
        <source>Bestand te groot om te downloaden</source>
        <translation>File too large to download</translation>
    </message>
    <message>
        <source>Downloaden mislukt:</source>
        <translation>Download failed:</translation>
    </message>
    <message>
        <source>Bestand niet gevonden</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>niet toegekend;</source>
        <translation>not assigned;</translation>
    </message>
    <message>
        <source>te klein:</source>
        <translation>too small:</translation>
    </message>
    <message>
        <source>minimaal</source>
        <translation>minimum</translation>
    </message>
    <message>
        <source>te groot:</source>
        <translation>too large:</translation>
    </message>
    <message>
        <source>maximaal</source>
        <translation>maximum</translation>
    </message>
    <message>
        <source>Afmetingen van het circuit te groot</source>
        <translation>Circuit dimensions too large</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Rechts</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Boven</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>Onder</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>Diepte</source>
        <translation>Depth</translation>
    </message>
    <message>
        <source>moet groter zijn dan</source>
        <translation>must be greater than</translation>
    </message>
    <message>
        <source>moet kleiner zijn dan</source>
        <translation>must be less than</translation>
    </message>
    <message>
        <source>Externe diameter van de kabel</source>
        <translation>External diameter of the cable</translation>
    </message>
    <message>
        <source>Geleideroppervlakte</source>
        <translation>Conductor cross-section</translation>
    </message>
    <message>
        <source>(of Eigen Rdc groter dan 0)</source>
        <translation>(or specified Rdc greater than 0)</translation>
    </message>
    <message>
        <source>Kritische isotherm</source>
        <translation>Critical isotherm</translation>
    </message>
    <message>
        <source>Aantal geleiders</source>
        <translation>Number of conductors</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Buisbinnendiameter</source>
        <translation>Duct inner diameter</translation>
    </message>
    <message>
        <source>Buisbuitendiameter</source>
        <translation>Duct outer diameter</translation>
    </message>
    <message>
        <source>Alle kabels in één buis uitsluitend toegestaan in driehoek</source>
        <translation>All cables in one duct allowed in trefoil only</translation>
    </message>
    <message>
        <source>Kabelafstand</source>
        <translation>Cable spacing</translation>
    </message>
    <message>
        <source>Kabels in één buis</source>
        <translation>Cables in one duct</translation>
    </message>
    <message>
        <source>onjuiste configuratie</source>
        <translation>incorrect configuration</translation>
    </message>
    <message>
        <source>kabels in groepen niet toegestaan bij zoninstraling</source>
        <translation>cables in groups not allowed with solar radiation</translation>
    </message>
    <message>
        <source>Kabeltypediameter bij deze configuratie</source>
        <translation>Cable type diameter for this configuration</translation>
    </message>
    <message>
        <source>Diameter</source>
        <translation>Diameter</translation>
    </message>
    <message>
        <source>Nr</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>niet gelijk aan</source>
        <translation>not equal to</translation>
    </message>
    <message>
        <source>niet</source>
        <translation>not</translation>
    </message>
    <message>
        <source>of</source>
        <translation>or</translation>
    </message>
    <message>
        <source>onjuist:</source>
        <translation>incorrect:</translation>
    </message>
    <message>
        <source>moet zijn</source>
        <translation>must be</translation>
    </message>
    <message>
        <source>bevat quote(s);</source>
        <translation>contains quote(s);</translation>
    </message>
    <message>
        <source>is leeg;</source>
        <translation>is empty;</translation>
    </message>
    <message>
        <source>Aanpassing van</source>
        <translation>Adjustment of</translation>
    </message>
    <message>
        <source>Warmtebron</source>
        <translation>Heat source</translation>
    </message>
    <message>
        <source>Meetpunt</source>
        <translation>Measuring point</translation>
    </message>
    <message>
        <source>Geulvulling niet goed</source>
        <translation>Trough filling not valid</translation>
    </message>
    <message>
        <source>Buisbank niet mogelijk.</source>
        <translation>Duct bank not possible.</translation>
    </message>
    <message>
        <source>Buisbankdiepte</source>
        <translation>Duct bank depth</translation>
    </message>
    <message>
        <source>Buisbankbreedte</source>
        <translation>Duct bank width</translation>
    </message>
    <message>
        <source>Buisbankhoogte</source>
        <translation>Duct bank height</translation>
    </message>
    <message>
        <source>Grondweerstand</source>
        <translation>Soil thermal resistivity</translation>
    </message>
    <message>
        <source>Grondweerstand van droge grond</source>
        <translation>Thermal resistivity of dry soil</translation>
    </message>
    <message>
        <source>Grondweerstand van natte grond</source>
        <translation>Thermal resistivity of moist soil</translation>
    </message>
    <message>
        <source>Grondweerstand van het zand</source>
        <translation>Thermal resistivity of the sand</translation>
    </message>
    <message>
        <source>Thermische weerstand van de buisbank</source>
        <translation>Thermal resistivity of the duct bank</translation>
    </message>
    <message>
        <source>Frequentie</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>Warmtediffusiviteit</source>
        <translation>Thermal diffusivity</translation>
    </message>
    <message>
        <source>Naam</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Const.P</source>
        <translation>Const.P</translation>
    </message>
    <message>
        <source>Const.Q</source>
        <translation>Const.Q</translation>
    </message>
    <message>
        <source>Schaling</source>
        <translation>Scaling</translation>
    </message>
    <message>
        <source>Groei</source>
        <translation>Growth</translation>
    </message>
    <message>
        <source>Onbekend soort</source>
        <translation>Unknown kind</translation>
    </message>
    <message>
        <source>Tekst leeg;</source>
        <translation>Text empty;</translation>
    </message>
    <message>
        <source>Aantal rijen</source>
        <translation>Number of rows</translation>
    </message>
    <message>
        <source>Aantal kolommen</source>
        <translation>Number of columns</translation>
    </message>
    <message>
        <source>overlapt met</source>
        <translation>overlaps</translation>
    </message>
    <message>
        <source>verbinding</source>
        <translation>connection</translation>
    </message>
    <message>
        <source>circuit</source>
        <translation>circuit</translation>
    </message>
    <message>
        <source>verbindingen</source>
        <translation>connections</translation>
    </message>
    <message>
        <source>circuits</source>
        <translation>circuits</translation>
    </message>
    <message>
        <source>belastingsgedrag</source>
        <translation>load behaviour</translation>
    </message>
    <message>
        <source>belastingsgedragingen</source>
        <translation>load behaviours</translation>
    </message>
    <message>
        <source>belastinggroei</source>
        <translation>load growth</translation>
    </message>
    <message>
        <source>belastinggroeien</source>
        <translation>load growths</translation>
    </message>
    <message>
        <source>profiel</source>
        <translation>profile</translation>
    </message>
    <message>
        <source>profielen</source>
        <translation>profiles</translation>
    </message>
    <message>
        <source>tekst</source>
        <translation>text</translation>
    </message>
    <message>
        <source>teksten</source>
        <translation>texts</translation>
    </message>
    <message>
        <source>Buisbank</source>
        <translation>Duct bank</translation>
    </message>
    <message>
        <source>Buisbanken</source>
        <translation>Duct banks</translation>
    </message>
    <message>
        <source>Omgeving</source>
        <translation>Environment</translation>
    </message>
    <message>
        <source>legenda</source>
        <translation>legend</translation>
    </message>
    <message>
        <source>legenda's</source>
        <translation>legends</translation>
    </message>
    <message>
        <source>selectie</source>
        <translation>selection</translation>
    </message>
    <message>
        <source>selecties</source>
        <translation>selections</translation>
    </message>
    <message>
        <source>blad</source>
        <translation>sheet</translation>
    </message>
    <message>
        <source>bladen</source>
        <translation>sheets</translation>
    </message>
    <message>
        <source>Geen vrij bladnummer meer!</source>
        <translation>No free sheet number left!</translation>
    </message>
    <message>
        <source>Geen vrij taknummer meer!</source>
        <translation>No free branch number left!</translation>
    </message>
    <message>
        <source>Geen vrij tekstnummer meer!</source>
        <translation>No free text number left!</translation>
    </message>
    <message>
        <source>Geen vrij gedragnummer meer!</source>
        <translation>No free load behaviour number left!</translation>
    </message>
    <message>
        <source>Geen vrij groeinummer meer!</source>
        <translation>No free load growth number left!</translation>
    </message>
    <message>
        <source>Geen vrij patroonnummer meer!</source>
        <translation>No free profile number left!</translation>
    </message>
    <message>
        <source>Geen vrij Buisbanknummer meer!</source>
        <translation>No free duct bank number left!</translation>
    </message>
    <message>
        <source>Geen vrij legendanummer meer!</source>
        <translation>No free legend number left!</translation>
    </message>
    <message>
        <source>Geen vrij nummer meer!</source>
        <translation>No free number left!</translation>
    </message>
    <message>
        <source>Rond</source>
        <translation>Round</translation>
    </message>
    <message>
        <source>Sectorvormig</source>
        <translation>Sector-shaped</translation>
    </message>
    <message>
        <source>Ovaal</source>
        <translation>Oval</translation>
    </message>
    <message>
        <source>Solide</source>
        <translation>Solid</translation>
    </message>
    <message>
        <source>Geslagen</source>
        <translation>Stranded</translation>
    </message>
    <message>
        <source>Compact</source>
        <translation>Compacted</translation>
    </message>
    <message>
        <source>Milliken</source>
        <translation>Milliken</translation>
    </message>
    <message>
        <source>Milliken, geïsoleerd</source>
        <translation>Milliken, insulated wires</translation>
    </message>
    <message>
        <source>Milliken, blank, uni-directioneel</source>
        <translation>Milliken, bare, unidirectional</translation>
    </message>
    <message>
        <source>Milliken, blank, bi-directioneel</source>
        <translation>Milliken, bare, bidirectional</translation>
    </message>
    <message>
        <source>Koper</source>
        <translation>Copper</translation>
    </message>
    <message>
        <source>Aluminium</source>
        <translation>Aluminium</translation>
    </message>
    <message>
        <source>Papier, oliegevuld</source>
        <translation>Paper, oil-filled</translation>
    </message>
    <message>
        <source>Papier, massa-geïmpregneerd</source>
        <translation>Paper, mass-impregnated</translation>
    </message>
    <message>
        <source>Rubber</source>
        <translation>Rubber</translation>
    </message>
    <message>
        <source>Butylrubber</source>
        <translation>Butyl rubber</translation>
    </message>
    <message>
        <source>EPR</source>
        <translation>EPR</translation>
    </message>
    <message>
        <source>PVC</source>
        <translation>PVC</translation>
    </message>
    <message>
        <source>PE</source>
        <translation>PE</translation>
    </message>
    <message>
        <source>XLPE gevuld</source>
        <translation>XLPE, filled</translation>
    </message>
    <message>
        <source>XLPE ongevuld</source>
        <translation>XLPE, unfilled</translation>
    </message>
    <message>
        <source>PPL</source>
        <translation>PPL</translation>
    </message>
    <message>
        <source>Bitumen / jute</source>
        <translation>Bitumen / jute</translation>
    </message>
    <message>
        <source>Polychloropreen</source>
        <translation>Polychloroprene</translation>
    </message>
    <message>
        <source>Papier, oliedruk</source>
        <translation>Paper, oil-pressure</translation>
    </message>
    <message>
        <source>Papier, massa-geïmpregneerd, interne gasdruk</source>
        <translation>Paper, mass-impregnated, internal gas pressure</translation>
    </message>
    <message>
        <source>Papier, pré-geïmpregneerd, interne gasdruk</source>
        <translation>Paper, pre-impregnated, internal gas pressure</translation>
    </message>
    <message>
        <source>Papier, externe gasdruk</source>
        <translation>Paper, external gas pressure</translation>
    </message>
    <message>
        <source>HTPE</source>
        <translation>HTPE</translation>
    </message>
    <message>
        <source>Geen</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Lood</source>
        <translation>Lead</translation>
    </message>
    <message>
        <source>Aluminiumband</source>
        <translation>Aluminium tape</translation>
    </message>
    <message>
        <source>Koperband</source>
        <translation>Copper tape</translation>
    </message>
    <message>
        <source>Gemetaliseerd papier</source>
        <translation>Metallised paper</translation>
    </message>
    <message>
        <source>Metaalband</source>
        <translation>Metal tape</translation>
    </message>
    <message>
        <source>XLPE</source>
        <translation>XLPE</translation>
    </message>
    <message>
        <source>Staal</source>
        <translation>Steel</translation>
    </message>
    <message>
        <source>Brons</source>
        <translation>Bronze</translation>
    </message>
    <message>
        <source>Roestvrij staal</source>
        <translation>Stainless steel</translation>
    </message>
    <message>
        <source>Afzonderlijk</source>
        <translation>Separate</translation>
    </message>
    <message>
        <source>Gemeenschappelijk</source>
        <translation>Common</translation>
    </message>
    <message>
        <source>Gordel</source>
        <translation>Belted</translation>
    </message>
    <message>
        <source>SL</source>
        <translation>SL</translation>
    </message>
    <message>
        <source>Geribbeld</source>
        <translation>Corrugated</translation>
    </message>
    <message>
        <source>Pijp-type</source>
        <translation>Pipe-type</translation>
    </message>
    <message>
        <source>Band</source>
        <translation>Tape</translation>
    </message>
    <message>
        <source>Draad</source>
        <translation>Wire</translation>
    </message>
    <message>
        <source>Gemengd</source>
        <translation>Mixed</translation>
    </message>
    <message>
        <source>Lange wikkeling</source>
        <translation>Long lay</translation>
    </message>
    <message>
        <source>Gewikkeld op 54 graden</source>
        <translation>Wound at 54 degrees</translation>
    </message>
    <message>
        <source>Korte wikkeling</source>
        <translation>Short lay</translation>
    </message>
    <message>
        <source>Lagen overlappend gewikkeld</source>
        <translation>Overlapping layers</translation>
    </message>
    <message>
        <source>Intern</source>
        <translation>Internal</translation>
    </message>
    <message>
        <source>Extern</source>
        <translation>External</translation>
    </message>
    <message>
        <source>Buisloos</source>
        <translation>Ductless</translation>
    </message>
    <message>
        <source>Klasse 2 blank</source>
        <translation>Class 2 plain</translation>
    </message>
    <message>
        <source>Klasse 2 metaal-gecoat</source>
        <translation>Class 2 metal-coated</translation>
    </message>
    <message>
        <source>Klasse 5 blank</source>
        <translation>Class 5 plain</translation>
    </message>
    <message>
        <source>Klasse 5 metaal-gecoat</source>
        <translation>Class 5 metal-coated</translation>
    </message>
    <message>
        <source>Drie-aderig</source>
        <translation>Three-core</translation>
    </message>
    <message>
        <source>Driehoek</source>
        <translation>Trefoil</translation>
    </message>
    <message>
        <source>Plat</source>
        <translation>Flat</translation>
    </message>
    <message>
        <source>Enkele kabel</source>
        <translation>Single cable</translation>
    </message>
    <message>
        <source>Enkele 1-aderig kabel</source>
        <translation>Single single-core cable</translation>
    </message>
    <message>
        <source>Twee rakende kabels, horizontaal</source>
        <translation>Two touching cables, horizontal</translation>
    </message>
    <message>
        <source>Drie rakende kabels, driehoek</source>
        <translation>Three touching cables, trefoil</translation>
    </message>
    <message>
        <source>Drie rakende kabels, horizontaal</source>
        <translation>Three touching cables, horizontal</translation>
    </message>
    <message>
        <source>Twee rakende kabels, verticaal</source>
        <translation>Two touching cables, vertical</translation>
    </message>
    <message>
        <source>Twee kabels De uit elkaar, verticaal</source>
        <translation>Two cables De apart, vertical</translation>
    </message>
    <message>
        <source>Drie rakende kabels, verticaal</source>
        <translation>Three touching cables, vertical</translation>
    </message>
    <message>
        <source>Drie kabels De uit elkaar, verticaal</source>
        <translation>Three cables De apart, vertical</translation>
    </message>
    <message>
        <source>Enkele kabel tegen muur</source>
        <translation>Single cable against a wall</translation>
    </message>
    <message>
        <source>Drie kabels tegen muur, driehoek</source>
        <translation>Three cables against a wall, trefoil</translation>
    </message>
    <message>
        <source>Kabels in groepen</source>
        <translation>Cables in groups</translation>
    </message>
    <message>
        <source>aan één kant</source>
        <translation>single-point</translation>
    </message>
    <message>
        <source>aan beide kanten</source>
        <translation>both ends</translation>
    </message>
    <message>
        <source>kruislings</source>
        <translation>cross-bonded</translation>
    </message>
    <message>
        <source>transpositie</source>
        <translation>transposed</translation>
    </message>
    <message>
        <source>niet-ideaal kruislings</source>
        <translation>cross-bonded, non-ideal</translation>
    </message>
    <message>
        <source>rechtsdraaiend</source>
        <translation>clockwise</translation>
    </message>
    <message>
        <source>linksdraaiend</source>
        <translation>anticlockwise</translation>
    </message>
    <message>
        <source>Kabels onder de grond zonder gronduitdroging</source>
        <translation>Buried cables without drying of the soil</translation>
    </message>
    <message>
        <source>Kabels onder de grond met gedeeltelijke gronduitdroging</source>
        <translation>Buried cables with partial drying of the soil</translation>
    </message>
    <message>
        <source>Kabels onder de grond waar gronduitdroging wordt vermeden</source>
        <translation>Buried cables where drying of the soil is avoided</translation>
    </message>
    <message>
        <source>Kabels in de lucht blootgesteld aan zonlicht</source>
        <translation>Cables in air exposed to solar radiation</translation>
    </message>
    <message>
        <source>Kabels in de lucht niet blootgesteld aan zonlicht</source>
        <translation>Cables in air not exposed to solar radiation</translation>
    </message>
    <message>
        <source>asbest</source>
        <translation>asbestos</translation>
    </message>
    <message>
        <source>vezel</source>
        <translation>fibre</translation>
    </message>
    <message>
        <source>PVC gevuld met bentoniet</source>
        <translation>PVC filled with bentonite</translation>
    </message>
    <message>
        <source>PVC gevuld met water</source>
        <translation>PVC filled with water</translation>
    </message>
    <message>
        <source>PE gevuld met bentoniet</source>
        <translation>PE filled with bentonite</translation>
    </message>
    <message>
        <source>PE gevuld met water</source>
        <translation>PE filled with water</translation>
    </message>
    <message>
        <source>geen</source>
        <translation>none</translation>
    </message>
    <message>
        <source>PVC gevuld met gel van 0,4 Km/W</source>
        <translation>PVC filled with gel of 0.4 K.m/W</translation>
    </message>
    <message>
        <source>PVC gevuld met gel van 0,5 Km/W</source>
        <translation>PVC filled with gel of 0.5 K.m/W</translation>
    </message>
    <message>
        <source>PVC gevuld met gel van 0,6 Km/W</source>
        <translation>PVC filled with gel of 0.6 K.m/W</translation>
    </message>
    <message>
        <source>PVC gevuld met gel van 0,7 Km/W</source>
        <translation>PVC filled with gel of 0.7 K.m/W</translation>
    </message>
    <message>
        <source>PVC gevuld met gel van 0,8 Km/W</source>
        <translation>PVC filled with gel of 0.8 K.m/W</translation>
    </message>
    <message>
        <source>PE gevuld met gel van 0,4 Km/W</source>
        <translation>PE filled with gel of 0.4 K.m/W</translation>
    </message>
    <message>
        <source>PE gevuld met gel van 0,5 Km/W</source>
        <translation>PE filled with gel of 0.5 K.m/W</translation>
    </message>
    <message>
        <source>PE gevuld met gel van 0,6 Km/W</source>
        <translation>PE filled with gel of 0.6 K.m/W</translation>
    </message>
    <message>
        <source>PE gevuld met gel van 0,7 Km/W</source>
        <translation>PE filled with gel of 0.7 K.m/W</translation>
    </message>
    <message>
        <source>PE gevuld met gel van 0,8 Km/W</source>
        <translation>PE filled with gel of 0.8 K.m/W</translation>
    </message>
    <message>
        <source>Zandgevuld</source>
        <translation>Sand-filled</translation>
    </message>
    <message>
        <source>Niet gevuld</source>
        <translation>Unfilled</translation>
    </message>
    <message>
        <source>Vorm van de geleider</source>
        <translation>Conductor shape</translation>
    </message>
    <message>
        <source>Opbouw van de geleider</source>
        <translation>Conductor construction</translation>
    </message>
    <message>
        <source>Materiaal van de geleider</source>
        <translation>Conductor material</translation>
    </message>
    <message>
        <source>Materiaal van de isolatie</source>
        <translation>Insulation material</translation>
    </message>
    <message>
        <source>Materiaal van het scherm</source>
        <translation>Screen material</translation>
    </message>
    <message>
        <source>Materiaal van de afscherming</source>
        <translation>Metallic sheath material</translation>
    </message>
    <message>
        <source>Soort afscherming</source>
        <translation>Metallic sheath type</translation>
    </message>
    <message>
        <source>Materiaal van de bedding</source>
        <translation>Bedding material</translation>
    </message>
    <message>
        <source>Materiaal van de armering</source>
        <translation>Armour material</translation>
    </message>
    <message>
        <source>Armeringsconfiguratie</source>
        <translation>Armour configuration</translation>
    </message>
    <message>
        <source>Soort armering</source>
        <translation>Armour type</translation>
    </message>
    <message>
        <source>Ligging van de draden tapes</source>
        <translation>Lay of the wires or tapes</translation>
    </message>
    <message>
        <source>Materiaal van de buitenmantel</source>
        <translation>Outer sheath material</translation>
    </message>
    <message>
        <source>Soort oliekanaal</source>
        <translation>Oil duct type</translation>
    </message>
    <message>
        <source>Materiaal van de pijp</source>
        <translation>Pipe material</translation>
    </message>
    <message>
        <source>Diameter van een ronde geleider</source>
        <translation>Diameter of a round conductor</translation>
    </message>
    <message>
        <source>Diameter van een intern oliekanaal</source>
        <translation>Diameter of an internal oil duct</translation>
    </message>
    <message>
        <source>Grootste diameter van een ovale geleider</source>
        <translation>Major diameter of an oval conductor</translation>
    </message>
    <message>
        <source>Kleinste diameter van een ovale geleider</source>
        <translation>Minor diameter of an oval conductor</translation>
    </message>
    <message>
        <source>Eigen Rdc</source>
        <translation>Specified Rdc</translation>
    </message>
    <message>
        <source>Eigen ks</source>
        <translation>Specified ks</translation>
    </message>
    <message>
        <source>Eigen kp</source>
        <translation>Specified kp</translation>
    </message>
    <message>
        <source>Dikte van het isolatiemateriaal tussen geleider en afscherming</source>
        <translation>Insulation thickness between conductor and metallic sheath</translation>
    </message>
    <message>
        <source>Dikte van het geleiderscherm</source>
        <translation>Conductor screen thickness</translation>
    </message>
    <message>
        <source>Afschermingoppervlakte</source>
        <translation>Metallic sheath cross-section</translation>
    </message>
    <message>
        <source>Externe diameter van een ronde afscherming</source>
        <translation>External diameter of a round metallic sheath</translation>
    </message>
    <message>
        <source>Buitendiameter over de toppen van een geribbelde afscherming</source>
        <translation>Outer diameter over the crests of a corrugated metallic sheath</translation>
    </message>
    <message>
        <source>Buitendiameter over de dalen van een geribbelde afscherming</source>
        <translation>Outer diameter over the troughs of a corrugated metallic sheath</translation>
    </message>
    <message>
        <source>Grootste diameter over de afzonderlijke afscherming van een ovale geleider</source>
        <translation>Major diameter over the separate metallic sheath of an oval conductor</translation>
    </message>
    <message>
        <source>Kleinste diameter over de afzonderlijke afscherming van een ovale geleider</source>
        <translation>Minor diameter over the separate metallic sheath of an oval conductor</translation>
    </message>
    <message>
        <source>Dikte van de afscherming</source>
        <translation>Metallic sheath thickness</translation>
    </message>
    <message>
        <source>Dikte van de beddinglaag</source>
        <translation>Bedding thickness</translation>
    </message>
    <message>
        <source>Interne diameter van de armering</source>
        <translation>Internal diameter of the armour</translation>
    </message>
    <message>
        <source>Externe diameter van de armering</source>
        <translation>External diameter of the armour</translation>
    </message>
    <message>
        <source>Grootste diameter over de afzonderlijke armering</source>
        <translation>Major diameter over the separate armour</translation>
    </message>
    <message>
        <source>Kleinste diameter over de afzonderlijke armering</source>
        <translation>Minor diameter over the separate armour</translation>
    </message>
    <message>
        <source>Diameter van de armeringsdraden</source>
        <translation>Armour wire diameter</translation>
    </message>
    <message>
        <source>Oppervlakte van de armeringstape</source>
        <translation>Armour tape cross-section</translation>
    </message>
    <message>
        <source>Aantal armeringsdraden</source>
        <translation>Number of armour wires</translation>
    </message>
    <message>
        <source>Interne diameter van de pijp</source>
        <translation>Internal diameter of the pipe</translation>
    </message>
    <message>
        <source>Externe diameter van de pijp</source>
        <translation>External diameter of the pipe</translation>
    </message>
    <message>
        <source>Diameter over de geslagen aders</source>
        <translation>Diameter over the laid-up cores</translation>
    </message>
    <message>
        <source>WireType</source>
        <translation>Wire type</translation>
    </message>
    <message>
        <source>van blad</source>
        <translation>of sheet</translation>
    </message>
    <message>
        <source>Getal buiten bereik in cel</source>
        <translation>Number out of range in cell</translation>
    </message>
    <message>
        <source>Geen geheel getal in cel</source>
        <translation>No whole number in cell</translation>
    </message>
    <message>
        <source>Geen getal in cel</source>
        <translation>No number in cell</translation>
    </message>
    <message>
        <source>Geen waarheidswaarde in cel</source>
        <translation>No true/false value in cell</translation>
    </message>
    <message>
        <source>Dubbel kabeltype</source>
        <translation>Duplicate cable type</translation>
    </message>
    <message>
        <source>niet ingelezen.</source>
        <translation>not read.</translation>
    </message>
    <message>
        <source>Dubbel profieltype</source>
        <translation>Duplicate profile type</translation>
    </message>
    <message>
        <source>Typebestand</source>
        <translation>Type file</translation>
    </message>
    <message>
        <source>niet ingelezen:</source>
        <translation>not read:</translation>
    </message>
    <message>
        <source>De typen die eerder zijn ingelezen blijven in gebruik.</source>
        <translation>The types read before remain in use.</translation>
    </message>
    <message>
        <source>Onvoldoende geheugen</source>
        <translation>Insufficient memory</translation>
    </message>
    <message>
        <source>Geen xls-werkmap</source>
        <translation>Not an xls workbook</translation>
    </message>
    <message>
        <source>Geen werkmap in het bestand</source>
        <translation>No workbook in the file</translation>
    </message>
    <message>
        <source>Tekens in een niet ondersteunde codering</source>
        <translation>Characters in an unsupported encoding</translation>
    </message>
    <message>
        <source>Beschadigde xls-werkmap</source>
        <translation>Damaged xls workbook</translation>
    </message>
    <message>
        <source>Werkmap is met een wachtwoord beveiligd</source>
        <translation>Workbook is protected by a password</translation>
    </message>
    <message>
        <source>Beschadigd zip-archief</source>
        <translation>Damaged zip archive</translation>
    </message>
    <message>
        <source>Onderdeel ontbreekt:</source>
        <translation>Part missing:</translation>
    </message>
    <message>
        <source>Ongeldige XML in</source>
        <translation>Invalid XML in</translation>
    </message>
    <message>
        <source>Ongeldige verwijzing naar een gedeelde tekst in</source>
        <translation>Invalid reference to a shared string in</translation>
    </message>
    <message>
        <source>Ongeldig rijnummer in</source>
        <translation>Invalid row number in</translation>
    </message>
    <message>
        <source>Ongeldige celverwijzing</source>
        <translation>Invalid cell reference</translation>
    </message>
    <message>
        <source>in</source>
        <translation>in</translation>
    </message>
    <message>
        <source>Ongeldige celverwijzing in</source>
        <translation>Invalid cell reference in</translation>
    </message>
    <message>
        <source>Geen xlsx-werkmap: onderdeel ontbreekt:</source>
        <translation>Not an xlsx workbook: part missing:</translation>
    </message>
    <message>
        <source>Geen bladen in</source>
        <translation>No sheets in</translation>
    </message>
    <message>
        <source>Blad zonder onderdeel:</source>
        <translation>Sheet without part:</translation>
    </message>
    <message>
        <source>meer dan</source>
        <translation>more than</translation>
    </message>
    <message>
        <source>Te veel kabeltypen in de werkmap</source>
        <translation>Too many cable types in the workbook</translation>
    </message>
    <message>
        <source>Te veel profieltypen in de werkmap</source>
        <translation>Too many profile types in the workbook</translation>
    </message>
    <message>
        <source>bytes</source>
        <translation>bytes</translation>
    </message>
    <message>
        <source>Het bestand is te groot</source>
        <translation>The file is too large</translation>
    </message>
    <message>
        <source>De werkmap is uitgepakt te groot</source>
        <translation>The workbook is too large unpacked</translation>
    </message>
    <message>
        <source>De werkmap bevat te veel tekst</source>
        <translation>The workbook holds too much text</translation>
    </message>
    <message>
        <source>De werkmap heeft te veel cellen</source>
        <translation>The workbook has too many cells</translation>
    </message>
    <message>
        <source>De werkmap heeft te veel gedeelde teksten</source>
        <translation>The workbook has too many shared texts</translation>
    </message>
    <message>
        <source>De werkmap heeft te veel bladen</source>
        <translation>The workbook has too many sheets</translation>
    </message>
    <message>
        <source>Ongeldige bladnaam:</source>
        <translation>Invalid sheet name:</translation>
    </message>
    <message>
        <source>Er is al een blad met de naam</source>
        <translation>There already is a sheet named</translation>
    </message>
    <message>
        <source>Blad</source>
        <translation>Sheet</translation>
    </message>
    <message>
        <source>Fout bij het schrijven van de werkmap</source>
        <translation>Error writing the workbook</translation>
    </message>
    <message>
        <source>Cel buiten het blad:</source>
        <translation>Cell outside the sheet:</translation>
    </message>
    <message>
        <source>Blad bestaat niet:</source>
        <translation>Sheet does not exist:</translation>
    </message>
    <message>
        <source>Het laatste blad van een werkmap kan niet worden verwijderd</source>
        <translation>The last sheet of a workbook cannot be deleted</translation>
    </message>
    <message>
        <source>Lege formule</source>
        <translation>Empty formula</translation>
    </message>
    <message>
        <source>Samenvoegingen overlappen</source>
        <translation>Merged ranges overlap</translation>
    </message>
    <message>
        <source>Ongeldige kolombreedte</source>
        <translation>Invalid column width</translation>
    </message>
    <message>
        <source>Ongeldige rijhoogte</source>
        <translation>Invalid row height</translation>
    </message>
    <message>
        <source>Het blad is te groot</source>
        <translation>The sheet is too large</translation>
    </message>
    <message>
        <source>Onverwachte uitvoer van de leesroutine voor xls-werkmappen</source>
        <translation>Unexpected output of the xls workbook reader</translation>
    </message>
    <message>
        <source>De leesroutine voor xls-werkmappen gebruikte te veel rekentijd</source>
        <translation>The xls workbook reader used too much processor time</translation>
    </message>
    <message>
        <source>De leesroutine voor xls-werkmappen is vastgelopen</source>
        <translation>The xls workbook reader crashed</translation>
    </message>
    <message>
        <source>signaal</source>
        <translation>signal</translation>
    </message>
    <message>
        <source>De leesroutine voor xls-werkmappen is gestopt</source>
        <translation>The xls workbook reader stopped</translation>
    </message>
    <message>
        <source>code</source>
        <translation>code</translation>
    </message>
    <message>
        <source>De leesroutine voor xls-werkmappen ontbreekt</source>
        <translation>The xls workbook reader is missing</translation>
    </message>
    <message>
        <source>De leesroutine voor xls-werkmappen kan niet worden gestart</source>
        <translation>The xls workbook reader cannot be started</translation>
    </message>
    <message>
        <source>Het lezen van de xls-werkmap duurde te lang</source>
        <translation>Reading the xls workbook took too long</translation>
    </message>
    <message>
        <source>De xls-werkmap levert te veel gegevens</source>
        <translation>The xls workbook gives too much data</translation>
    </message>
    <message>
        <source>Onderdeel te groot om te wijzigen:</source>
        <translation>Part too large to change:</translation>
    </message>
    <message>
        <source>Geen werkblad:</source>
        <translation>Not a worksheet:</translation>
    </message>
    <message>
        <source>Een cel in een matrixformule kan niet worden gewijzigd</source>
        <translation>A cell of an array formula cannot be changed</translation>
    </message>
    <message>
        <source>Beschadigde werkmap</source>
        <translation>Damaged workbook</translation>
    </message>
    <message>
        <source>Te veel relaties in</source>
        <translation>Too many relationships in</translation>
    </message>
    <message>
        <source>een element of tekst is te groot</source>
        <translation>an element or text is too large</translation>
    </message>
    <message>
        <source>onverwacht einde</source>
        <translation>unexpected end</translation>
    </message>
    <message>
        <source>ongeldige verwijzing</source>
        <translation>invalid reference</translation>
    </message>
    <message>
        <source>onbekende verwijzing</source>
        <translation>unknown reference</translation>
    </message>
    <message>
        <source>element zonder naam</source>
        <translation>element without a name</translation>
    </message>
    <message>
        <source>ongeldig attribuut</source>
        <translation>invalid attribute</translation>
    </message>
    <message>
        <source>attribuut zonder waarde</source>
        <translation>attribute without a value</translation>
    </message>
    <message>
        <source>attribuut zonder aanhalingstekens</source>
        <translation>attribute without quotes</translation>
    </message>
    <message>
        <source>attribuut niet afgesloten</source>
        <translation>attribute not closed</translation>
    </message>
    <message>
        <source>attributen niet gescheiden</source>
        <translation>attributes not separated</translation>
    </message>
    <message>
        <source>niet ondersteunde tekenset</source>
        <translation>unsupported character set</translation>
    </message>
    <message>
        <source>geen element</source>
        <translation>no element</translation>
    </message>
    <message>
        <source>tekst buiten het element</source>
        <translation>text outside the element</translation>
    </message>
    <message>
        <source>documenttypedeclaraties zijn niet toegestaan</source>
        <translation>document type declarations are not allowed</translation>
    </message>
    <message>
        <source>eindtag past niet</source>
        <translation>end tag does not match</translation>
    </message>
    <message>
        <source>onverwachte '&lt;'</source>
        <translation>unexpected '&lt;'</translation>
    </message>
    <message>
        <source>te diep genest</source>
        <translation>nested too deeply</translation>
    </message>
    <message>
        <source>meer dan een hoofdelement</source>
        <translation>more than one root element</translation>
    </message>
    <message>
        <source>Ongeldige host:</source>
        <translation>Invalid host:</translation>
    </message>
    <message>
        <source>De server weigert de gebruikersnaam of het wachtwoord.</source>
        <translation>The server refuses the user name or the password.</translation>
    </message>
    <message>
        <source>De server biedt geen versleutelde verbinding (TLS). Een onversleutelde verbinding kiest u met "ftp://" voor de host.</source>
        <translation>The server offers no encrypted connection (TLS). To choose an unencrypted connection, put "ftp://" before the host.</translation>
    </message>
    <message>
        <source>Het certificaat van de server wordt niet vertrouwd.</source>
        <translation>The server's certificate is not trusted.</translation>
    </message>
    <message>
        <source>De server antwoordt niet op tijd.</source>
        <translation>The server does not answer in time.</translation>
    </message>
    <message>
        <source>Er is geen host opgegeven.</source>
        <translation>No host has been given.</translation>
    </message>
    <message>
        <source>Ongeldige naam op de server:</source>
        <translation>Invalid name on the server:</translation>
    </message>
    <message>
        <source>Zip-bestand kan niet worden gemaakt:</source>
        <translation>Zip file cannot be made:</translation>
    </message>
    <message>
        <source>Ongeldig bereik</source>
        <translation>Invalid range</translation>
    </message>
    <message>
        <source>Ongeldige afbeelding</source>
        <translation>Invalid picture</translation>
    </message>
    <message>
        <source>De certificaten van dit systeem zijn niet te lezen:</source>
        <translation>The certificates of this system cannot be read:</translation>
    </message>
    <message>
        <source>In de map %1 kan geen tijdelijke map voor de werkmap worden gemaakt</source>
        <translation>No temporary folder for the workbook can be made in %1</translation>
    </message>
    <message>
        <source>verplaatst van (X %1, diepte %2) naar (X %3, diepte %4)</source>
        <translation>moved from (X %1, depth %2) to (X %3, depth %4)</translation>
    </message>
    <message>
        <source>overlapt nu met</source>
        <translation>now overlaps</translation>
    </message>
    <message>
        <source>De netwerkbibliotheek (libcurl) kan niet worden geladen:</source>
        <translation>The network library (libcurl) cannot be loaded:</translation>
    </message>
    <message>
        <source>De netwerkbibliotheek (libcurl) is te oud: versie %1.</source>
        <translation>The network library (libcurl) is too old: version %1.</translation>
    </message>
    <message>
        <source>Nodig is versie %1 of nieuwer.</source>
        <translation>Version %1 or newer is needed.</translation>
    </message>
    <message>
        <source>De netwerkbibliotheek (libcurl) weigert de instelling %1:</source>
        <translation>The network library (libcurl) refuses the setting %1:</translation>
    </message>
    <message>
        <source>Temperatuur</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>Stroom</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>Horizontale afstand</source>
        <translation>Horizontal spacing</translation>
    </message>
    <message>
        <source>Verticale afstand</source>
        <translation>Vertical spacing</translation>
    </message>
    <message>
        <source>%1 aangepast van %2 naar %3 mm</source>
        <translation>%1 changed from %2 to %3 mm</translation>
    </message>
    <message>
        <source>en nog %1 circuits</source>
        <translation>and %1 more circuits</translation>
    </message>
    <message>
        <source>… en nog %1 circuits die verplaatst of aangepast zijn</source>
        <translation>… and %1 more circuits that were moved or changed</translation>
    </message>
    <message>
        <source>geulvulling %1 gelezen als %2 (een geul in de grond is met zand gevuld)</source>
        <translation>trough filling %1 read as %2 (a trough in the ground is filled with sand)</translation>
    </message>
    <message>
        <source>geulvulling %1 gelezen als %2 (een geul in de lucht is niet gevuld)</source>
        <translation>trough filling %1 read as %2 (a trough in air is not filled)</translation>
    </message>
    <message>
        <source>Warmte</source>
        <translation>Heat</translation>
    </message>
    <message>
        <source>kleiner dan</source>
        <translation>smaller than</translation>
    </message>
    <message>
        <source>geen kabeltype gekozen: kies een kabeltype</source>
        <translation>no cable type chosen: choose a cable type</translation>
    </message>
    <message>
        <source>Aantal horizontale circuits</source>
        <translation>Number of horizontal circuits</translation>
    </message>
    <message>
        <source>Aantal verticale circuits</source>
        <translation>Number of vertical circuits</translation>
    </message>
    <message>
        <source>Vertitale afstand</source>
        <translation>Vertical spacing</translation>
    </message>
    <message>
        <source>kabeltype %1 niet gevonden in de typebibliotheek</source>
        <translation>cable type %1 not found in the type library</translation>
    </message>
    <message>
        <source>groter dan</source>
        <translation>larger than</translation>
    </message>
    <message>
        <source>Downloaden geannuleerd</source>
        <translation>Download cancelled</translation>
    </message>
    <message>
        <source>De server heeft dit bestand niet</source>
        <translation>The server does not have this file</translation>
    </message>
    <message>
        <source>De server meldt een fout</source>
        <translation>The server reports an error</translation>
    </message>
    <message>
        <source>De server weigert de verbinding of is niet bereikbaar</source>
        <translation>The server refuses the connection or cannot be reached</translation>
    </message>
    <message>
        <source>De server is niet gevonden (onbekende naam)</source>
        <translation>The server was not found (unknown name)</translation>
    </message>
    <message>
        <source>Het downloaden van een typebestand is geannuleerd; de typen zijn niet opnieuw ingelezen.</source>
        <translation>The download of a type workbook was cancelled; the types were not read again.</translation>
    </message>
</context>
<context>
    <name>reken</name>
    <message>
        <source>Geen geldige uitkomst voor</source>
        <translation>No valid result for</translation>
    </message>
    <message>
        <source>en nog</source>
        <translation>and</translation>
    </message>
    <message>
        <source>circuit</source>
        <translation>more circuit</translation>
    </message>
    <message>
        <source>circuits</source>
        <translation>more circuits</translation>
    </message>
    <message>
        <source>de berekening gaf geen eindige waarden</source>
        <translation>the calculation gave no finite values</translation>
    </message>
    <message>
        <source>deels boven maaiveld</source>
        <translation>partly above ground level</translation>
    </message>
    <message>
        <source>te dicht onder het maaiveld</source>
        <translation>too close below ground level</translation>
    </message>
    <message>
        <source>afmetingen niet groter dan 0</source>
        <translation>dimensions not greater than 0</translation>
    </message>
    <message>
        <source>de buisbank</source>
        <translation>the duct bank</translation>
    </message>
    <message>
        <source>Warmtebron kan de opgegeven temperatuur niet bereiken:</source>
        <translation>Heat source cannot reach the given temperature:</translation>
    </message>
    <message>
        <source>luchttemperatuur niet onder de maximale geleidertemperatuur</source>
        <translation>air temperature not below the maximum conductor temperature</translation>
    </message>
    <message>
        <source>Te veel circuits voor één berekening (ten hoogste 61).</source>
        <translation>Too many circuits for one calculation (at most 61).</translation>
    </message>
    <message>
        <source>niet geconvergeerd</source>
        <translation>not converged</translation>
    </message>
    <message>
        <source>de temperaturen en de verliezen van de kabels komen in %1 stappen niet tot rust</source>
        <translation>the temperatures and losses of the cables do not settle within %1 steps</translation>
    </message>
    <message>
        <source>Gedeeltelijke uitdroging niet mogelijk bij meer dan één circuit.</source>
        <translation>Partial drying of the soil is not possible with more than one circuit.</translation>
    </message>
    <message>
        <source>Zoninstraling niet mogelijk.</source>
        <translation>Solar radiation is not possible.</translation>
    </message>
    <message>
        <source>Alleen drie-aderig of driehoek mogelijk bij geen zoninstraling.</source>
        <translation>Only three-core or trefoil is possible without solar radiation.</translation>
    </message>
    <message>
        <source>de circuits liggen samen in de lucht en verwarmen elkaar, maar de configuratie in lucht beschrijft minder circuits; beschrijf ze samen als groep (opstelling Kabels in groepen) of bereken ze in afzonderlijke locaties</source>
        <translation>the circuits lie together in air and heat each other, but the configuration in air describes fewer circuits; describe them together as a group (arrangement Cables in groups) or calculate them in separate locations</translation>
    </message>
    <message>
        <source>de ligging is niet gekozen</source>
        <translation>the laying is not chosen</translation>
    </message>
    <message>
        <source>fout met de omtrek van de geul: de lucht erin wordt warmer dan de kabels (de effectieve omtrek is te klein voor hun warmte)</source>
        <translation>fault with the perimeter of the trough: its air gets warmer than the cables (the effective perimeter is too small for their heat)</translation>
    </message>
    <message>
        <source>geen toelaatbare stroom: ook zonder belasting wordt een temperatuurgrens overschreden</source>
        <translation>no permissible current: a temperature limit is exceeded even without load</translation>
    </message>
    <message>
        <source>de geleidertemperatuur loopt weg (meer dan %1 K boven de omgeving): bij deze stroom is er geen evenwicht</source>
        <translation>the conductor temperature runs away (more than %1 K above its surroundings): at this current there is no steady state</translation>
    </message>
    <message>
        <source>hun kabels of buizen overlappen, wat niet kan; met vermijden van uitdroging liggen hun toelaatbare stromen dan niet vast; leg ze ten minste rakend</source>
        <translation>their cables or ducts overlap, which cannot be; with drying avoided their permissible currents are then not determined; place them at least touching</translation>
    </message>
    <message>
        <source>gedeeltelijke gronduitdroging wordt alleen berekend voor één circuit per locatie; bereken elk circuit in een eigen locatie, of kies een ligging zonder gedeeltelijke gronduitdroging</source>
        <translation>partial drying of the soil is calculated for one circuit per location only; calculate each circuit in a location of its own, or choose a laying without partial drying of the soil</translation>
    </message>
    <message>
        <source>zoninstraling wordt alleen berekend voor één circuit per locatie, niet voor een groep; bereken elk circuit in een eigen locatie, of kies de ligging Kabels in de lucht niet blootgesteld aan zonlicht</source>
        <translation>solar radiation is calculated for one circuit per location only, not for a group; calculate each circuit in a location of its own, or choose the laying Cables in air not exposed to solar radiation</translation>
    </message>
    <message>
        <source>en</source>
        <translation>and</translation>
    </message>
    <message>
        <source>naast andere circuits in de lucht worden alleen drie-aderige kabels en kabels in driehoek berekend; kies de opstelling Drie rakende kabels, driehoek of Kabels in groepen, of bereken het circuit in een eigen locatie</source>
        <translation>beside other circuits in air only three-core cables and cables in trefoil are calculated; choose the arrangement Three touching cables, trefoil or Cables in groups, or calculate the circuit in a location of its own</translation>
    </message>
</context>
<context>
    <name>render</name>
    <message>
        <source>°C</source>
        <translation>°C</translation>
    </message>
    <message>
        <source>omgeving</source>
        <translation>environment</translation>
    </message>
    <message>
        <source>heatmap</source>
        <translation>heat map</translation>
    </message>
    <message>
        <source>linialen</source>
        <translation>rulers</translation>
    </message>
    <message>
        <source>labels</source>
        <translation>labels</translation>
    </message>
    <message>
        <source>Labels zonder plaats:</source>
        <translation>Labels without room:</translation>
    </message>
    <message>
        <source>Klant</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Plaats</source>
        <translation>Place</translation>
    </message>
    <message>
        <source>Regio</source>
        <translation>Region</translation>
    </message>
    <message>
        <source>Land</source>
        <translation>Country</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>Omschrijving</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Versie</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Door</source>
        <translation>By</translation>
    </message>
    <message>
        <source>Locatie:</source>
        <translation>Location:</translation>
    </message>
    <message>
        <source>Datum:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>Programma:</source>
        <translation>Program:</translation>
    </message>
    <message>
        <source>Blad</source>
        <translation>Sheet</translation>
    </message>
    <message>
        <source>Datum</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>(+%1 regels)</source>
        <translation>(+%1 lines)</translation>
    </message>
    <message>
        <source>(+%1 regel)</source>
        <translation>(+%1 line)</translation>
    </message>
</context>
<context>
    <name>reports</name>
    <message>
        <source>Luchttemperatuur</source>
        <translation>Air temperature</translation>
    </message>
    <message>
        <source>Grondtemperatuur</source>
        <translation>Ground temperature</translation>
    </message>
    <message>
        <source>Kritische isotherm</source>
        <translation>Critical isotherm</translation>
    </message>
    <message>
        <source>Maximale temperatuur buitenmantel</source>
        <translation>Maximum temperature of the outer sheath</translation>
    </message>
    <message>
        <source>Grondweerstand</source>
        <translation>Ground thermal resistivity</translation>
    </message>
    <message>
        <source>Grondweerstand droge grond</source>
        <translation>Thermal resistivity of dry ground</translation>
    </message>
    <message>
        <source>Grondweerstand natte grond</source>
        <translation>Thermal resistivity of moist ground</translation>
    </message>
    <message>
        <source>Gelijkbelaste circuits</source>
        <translation>Equally loaded circuits</translation>
    </message>
    <message>
        <source>Frequentie</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>Warmtediffusiviteit</source>
        <translation>Thermal diffusivity</translation>
    </message>
    <message>
        <source>Zonintensiteit</source>
        <translation>Solar intensity</translation>
    </message>
    <message>
        <source>Kabels in geul</source>
        <translation>Cables in trough</translation>
    </message>
    <message>
        <source>Vulling</source>
        <translation>Filling</translation>
    </message>
    <message>
        <source>Grondweerstand van het zand</source>
        <translation>Thermal resistivity of the sand</translation>
    </message>
    <message>
        <source>Effectieve perimeter</source>
        <translation>Effective perimeter</translation>
    </message>
    <message>
        <source>Buisbank</source>
        <translation>Duct bank</translation>
    </message>
    <message>
        <source>Diepte</source>
        <translation>Depth</translation>
    </message>
    <message>
        <source>Breedte</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Hoogte</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Thermische weerstand</source>
        <translation>Thermal resistivity</translation>
    </message>
    <message>
        <source>Kabeltype</source>
        <translation>Cable type</translation>
    </message>
    <message>
        <source>Unom</source>
        <translation>Unom</translation>
    </message>
    <message>
        <source>Aantal geleiders</source>
        <translation>Number of conductors</translation>
    </message>
    <message>
        <source>Vorm van de geleider</source>
        <translation>Conductor shape</translation>
    </message>
    <message>
        <source>Opbouw van de geleider</source>
        <translation>Conductor construction</translation>
    </message>
    <message>
        <source>Materiaal van de geleider</source>
        <translation>Conductor material</translation>
    </message>
    <message>
        <source>Materiaal van de isolatie</source>
        <translation>Insulation material</translation>
    </message>
    <message>
        <source>Materiaal van het scherm</source>
        <translation>Screen material</translation>
    </message>
    <message>
        <source>Materiaal van de afscherming</source>
        <translation>Sheath material</translation>
    </message>
    <message>
        <source>Soort afscherming</source>
        <translation>Sheath type</translation>
    </message>
    <message>
        <source>Materiaal van de bedding</source>
        <translation>Bedding material</translation>
    </message>
    <message>
        <source>Materiaal van de armering</source>
        <translation>Armour material</translation>
    </message>
    <message>
        <source>Armeringsconfiguratie</source>
        <translation>Armour configuration</translation>
    </message>
    <message>
        <source>Soort armering</source>
        <translation>Armour type</translation>
    </message>
    <message>
        <source>Ligging van de draden tapes</source>
        <translation>Lay of the wires or tapes</translation>
    </message>
    <message>
        <source>Materiaal van de buitenmantel</source>
        <translation>Serving material</translation>
    </message>
    <message>
        <source>Soort oliekanaal</source>
        <translation>Oil duct type</translation>
    </message>
    <message>
        <source>Materiaal van de pijp</source>
        <translation>Pipe material</translation>
    </message>
    <message>
        <source>Geleideroppervlakte</source>
        <translation>Conductor cross-section</translation>
    </message>
    <message>
        <source>Diameter van een ronde geleider</source>
        <translation>Diameter of a round conductor</translation>
    </message>
    <message>
        <source>Diameter van een intern oliekanaal</source>
        <translation>Diameter of an internal oil duct</translation>
    </message>
    <message>
        <source>Grootste diameter van een ovale geleider</source>
        <translation>Major diameter of an oval conductor</translation>
    </message>
    <message>
        <source>Kleinste diameter van een ovale geleider</source>
        <translation>Minor diameter of an oval conductor</translation>
    </message>
    <message>
        <source>Eigen Rdc</source>
        <translation>Own Rdc</translation>
    </message>
    <message>
        <source>Eigen ks</source>
        <translation>Own ks</translation>
    </message>
    <message>
        <source>Eigen kp</source>
        <translation>Own kp</translation>
    </message>
    <message>
        <source>Dikte van het isolatiemateriaal tussen geleider en afscherming</source>
        <translation>Thickness of the insulation between conductor and sheath</translation>
    </message>
    <message>
        <source>Dikte van het geleiderscherm</source>
        <translation>Thickness of the conductor screen</translation>
    </message>
    <message>
        <source>Afschermingoppervlakte</source>
        <translation>Sheath cross-section</translation>
    </message>
    <message>
        <source>Externe diameter van een ronde afscherming</source>
        <translation>External diameter of a round sheath</translation>
    </message>
    <message>
        <source>Buitendiameter over de toppen van een geribbelde afscherming</source>
        <translation>Outer diameter over the crests of a corrugated sheath</translation>
    </message>
    <message>
        <source>Buitendiameter over de dalen van een geribbelde afscherming</source>
        <translation>Outer diameter over the troughs of a corrugated sheath</translation>
    </message>
    <message>
        <source>Grootste diameter over de afzonderlijke afscherming van een ovale geleider</source>
        <translation>Major diameter over the separate sheath of an oval conductor</translation>
    </message>
    <message>
        <source>Kleinste diameter over de afzonderlijke afscherming van een ovale geleider</source>
        <translation>Minor diameter over the separate sheath of an oval conductor</translation>
    </message>
    <message>
        <source>Dikte van de afscherming</source>
        <translation>Sheath thickness</translation>
    </message>
    <message>
        <source>Dikte van de beddinglaag</source>
        <translation>Bedding thickness</translation>
    </message>
    <message>
        <source>Interne diameter van de armering</source>
        <translation>Internal diameter of the armour</translation>
    </message>
    <message>
        <source>Externe diameter van de armering</source>
        <translation>External diameter of the armour</translation>
    </message>
    <message>
        <source>Grootste diameter over de afzonderlijke armering</source>
        <translation>Major diameter over the separate armour</translation>
    </message>
    <message>
        <source>Kleinste diameter over de afzonderlijke armering</source>
        <translation>Minor diameter over the separate armour</translation>
    </message>
    <message>
        <source>Diameter van de armeringsdraden</source>
        <translation>Diameter of the armour wires</translation>
    </message>
    <message>
        <source>Oppervlakte van de armeringstape</source>
        <translation>Cross-section of the armour tape</translation>
    </message>
    <message>
        <source>Aantal armeringsdraden</source>
        <translation>Number of armour wires</translation>
    </message>
    <message>
        <source>Interne diameter van de pijp</source>
        <translation>Internal diameter of the pipe</translation>
    </message>
    <message>
        <source>Externe diameter van de pijp</source>
        <translation>External diameter of the pipe</translation>
    </message>
    <message>
        <source>Externe diameter van de kabel</source>
        <translation>External diameter of the cable</translation>
    </message>
    <message>
        <source>Diameter over de geslagen aders</source>
        <translation>Diameter over the laid-up cores</translation>
    </message>
    <message>
        <source>Wiretype</source>
        <translation>Wire type</translation>
    </message>
    <message>
        <source>Naam</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Notitie</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Bijzonderheden</source>
        <translation>Particulars</translation>
    </message>
    <message>
        <source>Maximale geleidertemperatuur</source>
        <translation>Maximum conductor temperature</translation>
    </message>
    <message>
        <source>Grondformatie</source>
        <translation>Formation in the ground</translation>
    </message>
    <message>
        <source>Luchtconfiguratie</source>
        <translation>Configuration in air</translation>
    </message>
    <message>
        <source>Aardschermverbinding</source>
        <translation>Screen bonding</translation>
    </message>
    <message>
        <source>Fasevolgorde</source>
        <translation>Phase sequence</translation>
    </message>
    <message>
        <source>Kabelafstand</source>
        <translation>Cable spacing</translation>
    </message>
    <message>
        <source>Minor sectie</source>
        <translation>Minor section</translation>
    </message>
    <message>
        <source>Aantal horizontaal</source>
        <translation>Number horizontal</translation>
    </message>
    <message>
        <source>Afstand horizontaal</source>
        <translation>Spacing horizontal</translation>
    </message>
    <message>
        <source>Aantal verticaal</source>
        <translation>Number vertical</translation>
    </message>
    <message>
        <source>Afstand verticaal</source>
        <translation>Spacing vertical</translation>
    </message>
    <message>
        <source>In buis</source>
        <translation>In duct</translation>
    </message>
    <message>
        <source>Alle kabels in één buis</source>
        <translation>All cables in one duct</translation>
    </message>
    <message>
        <source>Buismateriaal</source>
        <translation>Duct material</translation>
    </message>
    <message>
        <source>Buisbinnendiameter</source>
        <translation>Inner diameter of the duct</translation>
    </message>
    <message>
        <source>Buisbuitendiameter</source>
        <translation>Outer diameter of the duct</translation>
    </message>
    <message>
        <source>Stroom</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>Stroom vergrendelen</source>
        <translation>Lock current</translation>
    </message>
    <message>
        <source>T4 opdrukken</source>
        <translation>Imposed T4</translation>
    </message>
    <message>
        <source>WarmtebronMetWarmte</source>
        <translation>HeatSourceWithHeat</translation>
    </message>
    <message>
        <source>Warmtebronwarmte</source>
        <translation>Heat of the heat source</translation>
    </message>
    <message>
        <source>Warmtebrontemperatuur</source>
        <translation>Temperature of the heat source</translation>
    </message>
    <message>
        <source>Tekst</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Rijen</source>
        <translation>Rows</translation>
    </message>
    <message>
        <source>Kolom</source>
        <translation>Column</translation>
    </message>
    <message>
        <source>Samenvoegingen</source>
        <translation>Merged cells</translation>
    </message>
    <message>
        <source>Aantal gevulde cellen</source>
        <translation>Number of filled cells</translation>
    </message>
    <message>
        <source>Cellen</source>
        <translation>Cells</translation>
    </message>
    <message>
        <source>Schaling</source>
        <translation>Scaling</translation>
    </message>
    <message>
        <source>Groei</source>
        <translation>Growth</translation>
    </message>
    <message>
        <source>Groeisoort</source>
        <translation>Growth kind</translation>
    </message>
    <message>
        <source>Soort</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Factoren</source>
        <translation>Factors</translation>
    </message>
    <message>
        <source>Commentaar</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>Hyperlinks</source>
        <translation>Hyperlinks</translation>
    </message>
    <message>
        <source>Variabelen</source>
        <translation>Variables</translation>
    </message>
    <message>
        <source>locatie</source>
        <translation>location</translation>
    </message>
    <message>
        <source>Locatie</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>In deze, niet in die andere</source>
        <translation>In this one, not in the other</translation>
    </message>
    <message>
        <source>Attribuutverschillen</source>
        <translation>Attribute differences</translation>
    </message>
    <message>
        <source>In die andere, niet in deze</source>
        <translation>In the other, not in this one</translation>
    </message>
    <message>
        <source>Attribuutnaam</source>
        <translation>Attribute name</translation>
    </message>
    <message>
        <source>Deze waarde</source>
        <translation>This value</translation>
    </message>
    <message>
        <source>Andere waarde</source>
        <translation>Other value</translation>
    </message>
    <message>
        <source>Locatieverschil</source>
        <translation>Location difference</translation>
    </message>
    <message>
        <source>Onvoldoende geheugen</source>
        <translation>Out of memory</translation>
    </message>
    <message>
        <source>Uitdroging</source>
        <translation>Drying</translation>
    </message>
    <message>
        <source>Zoninstraling</source>
        <translation>Solar radiation</translation>
    </message>
    <message>
        <source>Warmtebronnen</source>
        <translation>Heat sources</translation>
    </message>
    <message>
        <source>Meetpunten</source>
        <translation>Measuring points</translation>
    </message>
    <message>
        <source>Nummer</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Kabeltypenaam</source>
        <translation>Cable type name</translation>
    </message>
    <message>
        <source>Diameter</source>
        <translation>Diameter</translation>
    </message>
    <message>
        <source>Warmte</source>
        <translation>Heat</translation>
    </message>
    <message>
        <source>Temperatuur</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>Netwerk</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>Warmtebronnen en meetpunten</source>
        <translation>Heat sources and measuring points</translation>
    </message>
    <message>
        <source>resultaten</source>
        <translation>results</translation>
    </message>
    <message>
        <source>Omgeving</source>
        <translation>Environment</translation>
    </message>
    <message>
        <source>netwerk</source>
        <translation>location</translation>
    </message>
    <message>
        <source>Tgeleider</source>
        <translation>Tconductor</translation>
    </message>
    <message>
        <source>Tafscherming</source>
        <translation>Tsheath</translation>
    </message>
    <message>
        <source>Tarmering</source>
        <translation>Tarmour</translation>
    </message>
    <message>
        <source>Tbuitenmantel</source>
        <translation>Tserving</translation>
    </message>
    <message>
        <source>Tbuis</source>
        <translation>Tduct</translation>
    </message>
    <message>
        <source>De tijdelijke map %1 bestaat niet.</source>
        <translation>The temporary folder %1 does not exist.</translation>
    </message>
    <message>
        <source>Opslaan in de map %1 is mislukt</source>
        <translation>Saving in the folder %1 failed</translation>
    </message>
</context>
<context>
    <name>utils</name>
    <message>
        <source>Overloop bij rekenen met gehele getallen.</source>
        <translation>Overflow in integer arithmetic.</translation>
    </message>
    <message>
        <source>Waarde of index buiten het toegestane bereik.</source>
        <translation>Value or index out of the permitted range.</translation>
    </message>
</context>
<context>
    <name>word</name>
    <message>
        <source>Fout bij het schrijven van het document</source>
        <translation>Error writing the document</translation>
    </message>
    <message>
        <source>Onvoldoende geheugen</source>
        <translation>Not enough memory</translation>
    </message>
</context>
</TS>
