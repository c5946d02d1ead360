#pragma once

// The single-record documents of the letters menu: the complaint note and
// the annuity-payment petition. What their data files hold, and the
// annuity's reference period; the windows gather the values.

#include <QDate>
#include <QString>
#include <QStringList>

namespace orv::db {
class Database;
}

namespace orv::letters {

// ---- complaint note ("Papeleta.txt", commas) ------------------------------

enum class Addressee { Marcas, Patentes, Tecnologia, Outros };

struct PapeletaValues {
    QString titular;
    Addressee addressee = Addressee::Patentes;
    QString assunto;
    QString numProc;
    QString relato;
    QString data;
    QString procurador;
};

QStringList papeletaHeader();
QStringList papeletaRecord(const PapeletaValues& values);

// ---- annuity-payment petition ("PagAnuidade.txt", commas) -----------------

// The first and last day of annuity `annuity` (3 to 20) of a patent filed
// on `filing`: from filing + (annuity - 1) years to filing + annuity years
// less a day; 29 February lands on 28 February in a common year.
struct AnnuityPeriod {
    QDate start;
    QDate end;
};
AnnuityPeriod annuityPeriod(const QDate& filing, int annuity);
// "3ª Anuidade" .. "20ª Anuidade".
QString annuityText(int annuity);

// The filing date that counts for a patent's annuities: the PCT filing
// date of a PCT patent, else its filing date; null when the patent has none.
// `found` says whether the patent exists.
QDate annuityFilingDate(db::Database& backEnd, const QString& patentKey, bool* found);

// Every patent of the process index, by key (the window's patent list).
QString annuityPatentList();

enum class Signer { Depositante, ProcuradorHabilitado, ProcuradorComProcuracao };

struct PagAnuidadeValues {
    QString titular;
    bool pedido = true; // false: a granted patent
    QString numPat;
    QString dataDep;
    QString dataInic;
    QString dataFinal;
    QString anuidade;
    QString local;
    QString dataLocal;
    Signer signer = Signer::Depositante;
};

QStringList pagAnuidadeHeader();
QStringList pagAnuidadeRecord(const PagAnuidadeValues& values);

} // namespace orv::letters
