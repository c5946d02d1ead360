/*
 * Looks up who is logging in from the typed password alone and records what they may do.
 * attemptLogin reads the first row of Controle for the master hash and the office name, and stores
 * the name in Globals before anything else. It then tries the master hash, then each row of
 * Usuários in table order. The first match sets g.rights and rewrites the user file's login record
 * through writeLoginRecord. That record needs LoginRecordset to be open already.
 */
#include "startup/Login.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "startup/Globals.h"
#include "startup/Passwords.h"

namespace orv {

namespace {

void writeLoginRecord(Globals& g, const QString& officeName, const Rights& r)
{
    db::Recordset& record = *g.LoginRecordset;
    // Requeries first, so the row count reflects the file as it is now, not as it was when the
    // recordset opened.
    record.requery();
    // The record's one row comes with the user file; should it be gone,
    // the login puts it back rather than fail.
    if (record.recordCount() == 0) {
        record.addNew();
    } else {
        record.moveFirst();
        record.edit();
    }
    // Flags go in as 1 or 0. userPosition goes in as it stands, 0 for the master.
    record.setField(QStringLiteral("f1"), officeName);
    record.setField(QStringLiteral("f2"), r.master ? 1 : 0);
    record.setField(QStringLiteral("f3"), r.userPosition);
    record.setField(QStringLiteral("f4"), r.readGazettes ? 1 : 0);
    record.setField(QStringLiteral("f5"), r.edit ? 1 : 0);
    record.setField(QStringLiteral("f6"), r.reports ? 1 : 0);
    record.update();
}

} // namespace

LoginOutcome attemptLogin(Globals& g, const QString& typed)
{
    db::Recordset control(*g.BackEndDatabase, QStringLiteral("Controle"));
    QString masterHash;
    QString officeName;
    // With an empty Controle table, both the hash and the office name stay empty.
    if (control.recordCount() > 0) {
        control.moveFirst();
        masterHash = control.field(QStringLiteral("Senha")).toString();
        officeName = control.field(QStringLiteral("nome_escritorio")).toString();
    }
    // A label takes "&" as a mnemonic mark, so the first one is doubled;
    // the labels undo it when they show the name.
    g.OfficeName = officeName;
    // Only the first ampersand is doubled: "A&B & C" becomes "A&&B & C".
    if (const int amp = officeName.indexOf(QLatin1Char('&')); amp >= 0)
        g.OfficeName.insert(amp, QLatin1Char('&'));

    // This check comes after OfficeName is set, so even a rejected attempt shows the office. A
    // 5-character password fails without reading Usuários.
    if (typed.size() < MinimumPasswordLength)
        return LoginOutcome::Failed;

    if (verifyPassword(masterHash, typed)) {
        Rights r;
        r.master = r.readGazettes = r.edit = r.reports = true;
        writeLoginRecord(g, officeName, r);
        g.rights = r;
        return LoginOutcome::Master;
    }

    db::Recordset users(*g.BackEndDatabase, QStringLiteral("Usuários"));
    int position = 0;
    for (users.moveFirst(); !users.eof(); users.moveNext()) {
        // Every row visited is counted, matching or not, so a match on the third row gives
        // position 3. The first matching row wins.
        ++position;
        if (!verifyPassword(users.field(QStringLiteral("Senha")).toString(), typed))
            continue;
        const auto yes = [&](const char* field) {
            // Only an exact "S" grants a right; anything else, including "s" or empty, denies it.
            return users.field(QString::fromUtf8(field)).toString() == QStringLiteral("S");
        };
        Rights r;
        r.userPosition = position;
        r.readGazettes = yes("Leitura_Revistas");
        r.edit = yes("Alteração_Exclusão");
        r.reports = yes("Relatórios");
        writeLoginRecord(g, officeName, r);
        g.rights = r;
        return LoginOutcome::User;
    }
    return LoginOutcome::Failed;
}

} // namespace orv
