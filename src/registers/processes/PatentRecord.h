#pragma once

// One patent process between the register window and its rows: the record
// in `Patentes`, its row in the process index `PatentesDesenhos`, its child
// rows and its history. Every action here writes in one transaction, after
// the window has asked its questions, and a save or delete lands only on the
// row as it was loaded.

#include "platform/db/RowImage.h"
#include "registers/processes/ChildRows.h"
#include "registers/processes/History.h"
#include "registers/processes/ProcessNumbers.h"
#include "registers/processes/Refusal.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>

namespace orv::db {
class Database;
}

namespace orv::processes {

// The date a date box stores: none (null) for an empty box, otherwise the
// date its text denotes. The window's boxes hold a valid date or nothing.
QDate DataParaCampo(const QString& boxText);

// The gazette number box: empty, or digits only and at most four of them.
bool validRpiNumber(const QString& text);

// Whether the nature is one the patent register offers (QryNatPatente):
// an empty or unknown nature is refused before anything is written.
bool isPatentNature(db::Database& db, const QString& nature);

// What the window edits of a patent. Empty texts and invalid dates are
// stored as null; codes are null when no party is chosen.
struct PatentFields {
    QString nature;          // Natureza
    QString number;          // Patente, as typed
    QVariant client;         // Código_Cliente
    QVariant holder;         // Código_Titular
    QVariant office;         // código_advogado
    QString folder;          // CodPasta
    bool deactivated = false; // processo_desativo
    QString type = QStringLiteral("PED"); // Tipo_Patente
    bool thirdParty = false; // patente_terceiro
    bool foreign = false;    // patente_estrangeira
    bool examMarked = false; // Exame
    // Data_Cadastro, data_depósito, data_Concessão, data_vigência,
    // data_publicação, Data_exame: the boxes DataProc(0) to DataProc(5).
    std::array<QDate, 6> dates;
    QString rpiNumber;       // Número_RPI, digits
    QDate rpiDate;
    QString despachoRpi;
    QString situacao;
    QString providencia;
    QDate dataProvidencia;
    QDate vigCalc;           // Data_Vig_Calc
    QDate examCalc;          // Data_Exame_Calc
    bool pct = false;
    QString numPct;
    QString numWo;
    QDate pctFiling;         // Data_Depósito_PCT
    QDate pctPublication;    // Data_Publicação_PCT
    QString titulo, resumo, inventores, classNacional, observacoes, reivindicacoes;
    std::array<QDate, 18> payments; // DatPag3 to DatPag20

    QString key() const;
};

// A process as loaded: its fields, the row and the child rows as read, so
// that a save or a delete never lands on what another workstation changed
// meanwhile.
struct LoadedPatent {
    PatentFields fields;
    db::RowImage row;
    ChildImage children;
};

// The record of that nature and number with its child rows as stored, or
// nothing when there is none (no other process is ever taken in its place).
std::optional<LoadedPatent> readPatent(db::Database& db, const QString& nature, const QString& number);

// readPatent, and on a find the scratch tables take the process's
// priorities, classifications and roots. A miss leaves them as they were.
std::optional<LoadedPatent> CarregaPatente(db::Database& db, const QString& nature, const QString& number);

// The original patent of a certificate of addition: the record with the
// certificate's number under the nature PI, never under any other.
std::optional<PatentFields> originalPatent(db::Database& db, const QString& number);

// What a certificate of addition's annuity windows count from: its
// original patent's base date (isCertificateNature), as that patent's
// register counts it from its own PCT mark and dates.
QDate originalFeeBase(const PatentFields& original);

// The base date a certificate of addition's windows count from: its
// original's (originalFeeBase); nothing for another nature, or when the
// original is not registered (the certificate's own dates then count).
std::optional<QDate> certificateFeeBase(db::Database& db, const QString& nature, const QString& number);

// A certificate of addition's validity ("Vigência"), typed and computed:
// that of the patent it adds to, as stored, whatever the certificate's own
// row or boxes hold; nothing for another nature, or when that patent is not
// registered (the certificate's own validity then stands).
std::optional<QDate> certificateValidity(db::Database& db, const QString& nature, const QString& number);

// The certificates of addition to the patent `number` (nature PI) take
// `validity` (none: no date) as theirs, typed and computed, so that one
// whose patent is later deleted offers no other. Run within the
// transaction that writes that patent's validity: the certificates never
// hold another, and a station that loaded one of them before finds it
// changed and does not write its stale copy over it.
void followOriginalValidity(db::Database& db, const QString& number, const QDate& validity);

// A certificate of addition started from its original patent. With
// `copyAll` (the user accepted the original patent's data) it takes that
// patent's folder, parties, flags, type, PCT mark, texts and payment dates.
// Either way it takes that patent's validity, typed and computed
// (certificateValidity), keeps its own nature, number, filing and PCT
// filing dates and all else not named, and its annuity windows are its
// original's (feeBase).
struct CertificateStart {
    PatentFields fields;
    QDate feeBase;
};
CertificateStart startCertificate(const PatentFields& certificate, const PatentFields& original, bool copyAll);

// Whether a key (nature and number) is free for a process: refused when the
// process index holds it, or `Patentes` holds the nature and number.
enum class NumberCheck { Free, IndexedAsPatent, IndexedAsDesign, IndexedAsContract, InPatents, UnknownNature };
NumberCheck checkNumberFree(db::Database& db, const QString& nature, const QString& number);

// Registers a new process in one transaction: the record, its index row,
// its child rows from the scratch tables, the registration row and the
// agenda. Nothing is written unless the nature is the register's
// (isPatentNature) and the number is free (the result says why not). A
// certificate of addition is stored with the validity of the patent it adds to
// (certificateValidity), and a patent of nature PI gives its validity to
// the certificates already registered under its number and its windows to
// their stored fee rows (followOriginalBase).
NumberCheck includePatent(db::Database& db, const PatentFields& fields, const RegistrationEntry& registration,
                          const PatentAgenda& agenda);

enum class PatentSaveResult {
    Saved,
    NumberLocked,  // the stored number is not provisional: it may not change
    NumberTaken,   // the new number belongs to another process (see `taken`)
    RowChanged     // the record changed or vanished since it was loaded
};
struct PatentSaveOutcome {
    PatentSaveResult result = PatentSaveResult::Saved;
    NumberCheck taken = NumberCheck::Free;
};

// Saves the loaded process with the fields given, in one transaction. A new
// nature or number (only from a provisional "ND" number) renames the key in
// the record, the index and the history, and moves the child rows; the child
// rows are written from the scratch tables either way. Nothing is written
// when the record or its child rows changed since they were loaded
// (RowChanged). `agenda`, when given
// (the user asked to recalculate), rewrites the agenda rows; it names the
// process by its new nature and number. A certificate of addition is stored
// with the validity of the patent it adds to, as stored now, and its
// recalculated rows dated from that patent's base as stored now (from its
// own when none is registered); a patent of nature PI gives its
// certificates its validity (followOriginalValidity) and, its base moved
// or its number or nature changed, their fee rows the windows they now
// have (followOriginalBase): the certificates of the number it is saved
// under take its windows, those of a number it leaves their own.
PatentSaveOutcome savePatent(db::Database& db, const LoadedPatent& loaded, const PatentFields& fields,
                       const std::optional<PatentAgenda>& agenda);

// Whether the record and its child rows are still as they were loaded.
bool patentUnchanged(db::Database& db, const LoadedPatent& loaded);

// Deletes the loaded process and everything kept about it (index row,
// priorities, classifications, roots, history and agenda rows) in one
// transaction; false, with nothing deleted, when the record or its child
// rows changed, or the record vanished, since it was loaded. The
// certificates of addition of a deleted PI keep the validity it gave them,
// and their stored fee rows take their own windows (followOriginalBase).
bool deletePatent(db::Database& db, const LoadedPatent& loaded);

// ---- What the window checks before it writes ------------------------------

// The boxes the checks read, as the window holds them.
struct PatentBoxes {
    QString selected;      // Selec_Patente: the stored number of the process in hand
    QString nature;        // Natureza
    QString number;        // Patente
    QString client;        // Cliente's text
    QString type;          // Tipo_Patente
    bool foreign = false;  // Exterior
    QString pct;           // "SIM" or "NÃO"
    QString filing;        // DataProc(1)
    QString grant;         // DataProc(2)
    QString pctFiling;     // Data_Depósito_PCT
};

// The first refusal of the insert's checks that come before it offers the
// computed validity and exam dates, in their order, or nothing.
std::optional<Refusal> includeRefusal(const PatentBoxes& boxes);
// The insert's check that comes after those offers: an MI or DI process
// belongs to the design register unless granted by 15/05/1997.
std::optional<Refusal> includeNatureRefusal(const PatentBoxes& boxes);
// The first refusal of the save's checks, in their order, or nothing.
std::optional<Refusal> saveRefusal(const PatentBoxes& boxes);

// What to do with a typed validity or exam date against the computed one:
// nothing computed keeps the box; an empty box takes the computed date
// without a question; a different date is asked about (when `ask`).
enum class ComputedDate { Keep, Take, Ask };
ComputedDate computedDateAction(const QString& typed, const QString& computed, bool ask = true);

// The nature and number of the patent stored under a process key, or
// nothing: an opener's key of a long foreign number does not give the
// number back when read, the record does.
std::optional<TypedNumber> patentOfKey(db::Database& db, const QString& key);

// The selector's list of one nature's numbers (one placeholder: the
// nature), and its type-ahead's read of the first number from a typed text
// on (two: the nature and the text), both in number order.
QString patentSelectorQuery();
QString patentTypeAheadQuery();

// The number of the process that follows (`forward`) or precedes `number`
// among the processes of the nature, in number order; empty at either end.
QString neighbourPatent(db::Database& db, const QString& nature, const QString& number, bool forward);

} // namespace orv::processes
