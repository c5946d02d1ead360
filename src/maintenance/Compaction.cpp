#include "maintenance/Compaction.h"

#include "maintenance/EngineProgress.h"
#include "platform/db/Database.h"
#include "platform/text/OfficeFiles.h"

#include <QFileInfo>

namespace orv {

namespace {

const QString CrLf = QStringLiteral("\r\n");

} // namespace

MaintenanceHold::MaintenanceHold(const QString& backEndPath)
{
    db::WorkstationSession* own = db::WorkstationSession::find(backEndPath);
    db::MaintenanceGate::Entry entry = db::MaintenanceGate::tryEnter(backEndPath, own);
    // Listing also clears the files of programs that died.
    const QList<db::Workstation> others = db::connectedWorkstations(backEndPath, own);
    if (entry.gate && others.isEmpty()) {
        m_gate = std::move(entry.gate);
        // Held alone: a restore's work folder beside the back-end is what
        // a program that stopped in the middle of one left.
        text::removeLeftoverWorkFolders(QFileInfo(backEndPath).absolutePath());
        return;
    }
    if (!entry.error.isEmpty() && others.isEmpty()) {
        m_refusal.status = MaintenanceOutcome::Status::Failed;
        m_refusal.message = entry.error;
        return;
    }
    m_refusal.status = MaintenanceOutcome::Status::OthersConnected;
    m_refusal.others = others;
    if (others.isEmpty()) // a program holds the gate while it starts, or runs maintenance itself
        m_refusal.message = QStringLiteral("Outra estação está abrindo o Banco de Dados ou fazendo sua manutenção "
                                           "neste momento. Tente novamente em alguns instantes.");
}

MaintenanceHold::~MaintenanceHold() = default;

QString connectedUsersText(const QList<db::Workstation>& others)
{
    QString text;
    for (const db::Workstation& w : others)
        text += w.host + QStringLiteral("    ") + w.login + QStringLiteral("     True              ??     ") + CrLf;
    return text;
}

QString connectedUsersReport(const QString& intro, const QList<db::Workstation>& others, const QString& reason)
{
    QString text = intro + CrLf + CrLf + QStringLiteral("Computador     Login             Conectado   Suspeito") + CrLf
                   + CrLf + connectedUsersText(others);
    if (!reason.isEmpty())
        text += CrLf + reason;
    return text;
}

MaintenanceOutcome compactBackEndInPlace(db::Database& backEnd, const MaintenanceProgress& progress)
{
    MaintenanceHold hold(backEnd.path());
    if (!hold.held())
        return hold.refusal();
    MaintenanceOutcome outcome;
    const QString working = QStringLiteral("Compactando o Banco de Dados…");
    if (!progress.tell(working)) {
        outcome.status = MaintenanceOutcome::Status::Cancelled;
        return outcome;
    }
    // A VACUUM stopped midway is rolled back whole by the engine.
    EngineProgress engine(backEnd, progress, [&working] { return working; });
    try {
        backEnd.execute(QStringLiteral("VACUUM"));
        outcome.status = MaintenanceOutcome::Status::Done;
    } catch (const db::DbError& e) {
        if (engine.stopped())
            outcome.status = MaintenanceOutcome::Status::Cancelled;
        else
            outcome.message = e.message();
    }
    return outcome;
}

} // namespace orv
