#pragma once

// The listings of the office's processes and parties: what each report
// reads (one query with bound values), how its rows are grouped, its title
// and the text boxes it binds at print time. Plain values: the windows
// launch the report, the tests run the query.

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

namespace orv::reports {

// A text box or counter bound at print time; `member` names the child rows
// of a grouped source (ChildRows), empty the group's own columns.
inline const QString ChildRows = QStringLiteral("cmdGroup");
struct Binding {
    QString section;
    QString control;
    QString member;
    QString field;
};

// One print of one report.
struct ReportJob {
    QString report;
    QString title;
    std::vector<Binding> rebinds;
    QString sql;
    QVariantList params;
    QStringList groupBy; // empty: a flat source
};

// ---- special listings of the process index --------------------------------

enum class SpecialListing { ProcBrasil, ProcProp, ProcDataDep, ProcTerc, ProcTipoNum };
// Grouped into active and inactive processes, counted at the end.
ReportJob specialListing(SpecialListing which);

// ---- the listings dialog ---------------------------------------------------

enum class Ownership { All, Own, ThirdParties };
enum class Activity { All, Active, Inactive };
enum class Origin { All, National, Foreign };

struct ListingFilters {
    Ownership ownership = Ownership::All;
    Activity activity = Activity::All;
    Origin origin = Origin::All;
};

enum class PartyList { Clients = 1, Holders = 2, Offices = 3 };

// A party chosen from a list: a code above 0 and the name shown.
struct Party {
    PartyList list = PartyList::Clients;
    qint64 code = 0;
    QString name;
};

enum class ProcessKind { Patents, Designs };

// Every patent or design with its client, own processes first.
ReportJob generalListing(ProcessKind kind, Activity activity);
// Every client with its patents or designs under its name.
ReportJob clientsListing(ProcessKind kind);
// The processes of a party, one block each with its client and holder.
ReportJob processList(const Party& party, const ListingFilters& filters);
// The dated history of the patents or designs of a party.
ReportJob partyProgress(ProcessKind kind, const Party& party, const ListingFilters& filters);
// The dated history of one patent or design. The origin orders patents by
// folder first when it is Foreign, as it does for a party.
ReportJob processProgress(ProcessKind kind, const QString& processKey, Origin origin);

// The second line of a party report's title.
QString processListKindLine(const ListingFilters& filters);
QString progressKindLine(ProcessKind kind, const ListingFilters& filters);
// "Cliente :  ", "Titular :  " or "Escritório :  ".
QString partyPrefix(PartyList list);

} // namespace orv::reports
