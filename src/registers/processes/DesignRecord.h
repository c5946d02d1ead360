#pragma once

// An industrial-design process as the design register edits it: its row of
// DesenhoIndustrial, its row of the process index PatentesDesenhos and its
// child rows (through the scratch tables, ChildRows.h). Loading keeps the
// row as read, so that a save or a delete never lands on what another
// workstation changed meanwhile; every multi-row write is one transaction,
// opened only after the window asked its questions.

#include "platform/db/KeyedAccess.h"
#include "platform/db/RowImage.h"
#include "registers/processes/ChildRows.h"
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

// The fields of a design as the window's boxes hold them. A code is null
// (an invalid QVariant) when its combo shows nothing; a date is invalid
// when its box is empty.
struct DesignFields {
    QString nature;
    QString number; // as typed
    QVariant client;
    QVariant holder;
    QVariant office;
    QString folder;
    bool deactivated = false;
    QString type; // "PED" or "REG"
    bool thirdParty = false;
    QDate registration;
    QDate filing;
    QDate grant;
    QDate validity;
    QDate publication;
    QDate extension;
    QDate validityCalc;
    QDate extensionCalc;
    QString numeroRpi; // digits only (the window's box takes at most 4)
    QDate dataRpi;
    QString despachoRpi;
    QString situacao;
    QString providencia;
    QDate dataProvidencia;
    QString titulo;
    QString resumo;
    QString inventores;
    QString classNacional;
    QString observacoes;
    QString reivindicacoes;
    std::array<QDate, 4> quinquenniumPaid;
    std::array<QDate, 3> extensionPaid;
};

// A design as loaded: its fields, its row and its child rows as read.
struct LoadedDesign {
    DesignFields fields;
    db::RowImage row;
    ChildImage children;
};

// The selector's list: the numbers of one nature, in number order.
db::KeyedList designList(const QString& nature);

// The design of that nature and stored number, with its child rows copied
// into the scratch tables; nullopt (scratch tables emptied) when there is none.
std::optional<LoadedDesign> CarregaDesenho(db::Database& db, const QString& nature, const QString& number);

// The selector's type-ahead: the first number of a nature from a typed text
// on (two placeholders: the nature and the text), in number order.
QString designTypeAheadQuery();

// The number of the design before or after `number` in the selector's order
// among those of its nature; nullopt at either end.
std::optional<QString> stepDesign(db::Database& db, const QString& nature, const QString& number, db::Step step);

// Whether `nature` is a design nature of QryNatDesenho.
bool isDesignNature(db::Database& db, const QString& nature);

// Why a number cannot be taken: nothing, already in the index as a patent,
// already in the index otherwise, already a design.
enum class NumberClash { None, IndexPatent, Index, IndexContract, Register };
// The messages of each clash, with the title each is shown under.
QString clashMessage(NumberClash clash);

// Registers a new design: its rows, its child rows from the scratch tables,
// its registration history row and its seven agenda rows, in one
// transaction. Nothing is written on a clash.
NumberClash includeDesign(db::Database& db, const DesignFields& design, bool agendaAtStart, const QDate& today);

// Saves the design loaded as `loaded` (renumbering it when the number
// changed): nothing is written when the row or its child rows changed since
// they were read
// (RowChanged) or the new number is taken. `recalculateAgenda` rewrites the
// fee-window agenda rows.
enum class SaveResult { Saved, RowChanged, NumberTaken };
struct SaveOutcome {
    SaveResult result = SaveResult::Saved;
    NumberClash clash = NumberClash::None;
};
SaveOutcome saveDesign(db::Database& db, const LoadedDesign& loaded, const DesignFields& edited,
                       bool recalculateAgenda, bool agendaAtStart, const QDate& today);

// Whether the row and its child rows are still as they were loaded.
bool designUnchanged(db::Database& db, const LoadedDesign& loaded);

// Deletes the design loaded as `loaded` and every row naming it; false
// (nothing deleted) when the row or its child rows changed, or the row
// vanished, since they were read.
bool deleteDesign(db::Database& db, const LoadedDesign& loaded);

// ---- What the window checks before it writes ------------------------------

// The boxes the checks read, as the window holds them.
struct DesignBoxes {
    QString selected; // Selec_Desenho while a process is loaded, else empty
    QString nature;   // Natureza
    QString number;   // Desenho
    QString client;   // Cliente's text
    QString type;     // Tipo_Desenho
    QString filing;   // DataProc(1)
    QString grant;    // DataProc(2)
};

// The first refusal of the insert's checks that come before it offers the
// computed validity and extension dates, in their order, or nothing. The
// nature is looked up (isDesignNature) only once a number and a client are
// given.
std::optional<Refusal> includeDesignRefusal(db::Database& db, const DesignBoxes& boxes);
// The insert's check that comes after those offers: a grant before
// 15/05/1997 belongs to the patent register.
std::optional<Refusal> includeDesignGrantRefusal(const DesignBoxes& boxes);
// The first refusal of the save's checks, in their order, or nothing.
std::optional<Refusal> saveDesignRefusal(const DesignBoxes& boxes);

} // namespace orv::processes
