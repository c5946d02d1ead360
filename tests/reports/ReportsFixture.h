/*
 * Test fixture for reports, built on ProcessesTest: helpers insert parties, processes and history
 * into the office back-end, and the rest read a report job back the way the launch does. A job's
 * SQL and params run through ReportData::fromQuery for rows, single columns and the query plan.
 * layout() applies the job's rebinds to the report's definition, then lays it out over those rows
 * with real font metrics. Rows must be inserted before rows(), column(), plan() or layout() is
 * called, since each one reads the database afresh.
 */
#pragma once

// An office back-end with parties, processes, history, a gazette issue and
// collisions, and short ways to run a report's query as the launch does.

#include "registers/processes/ProcessesFixture.h"

#include "platform/report/FontMeasurer.h"
#include "platform/report/Layout.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportLaunch.h"
#include "reports/Listings.h"

#include <QSqlQuery>
#include <QStringList>

namespace orv::test {

class ReportsTest : public ProcessesTest {
protected:
    // A party row: client code, holder code (0 or a code), name. Every
    // client row has a holder code of 0 and every holder row a client code
    // of 0, as the registers write them.
    void party(int client, int holder, const QString& name)
    {
        db->execute(QStringLiteral("INSERT INTO Clientes (Código_Cliente, Código_Titular, Nome_Cliente) VALUES (?, ?, ?)"),
                    {client, holder, name});
    }
    // A process to insert. key goes both to the shared PatentesDesenhos table and to the patent or
    // design table; client, holder and office may be left as empty QVariants; an empty filed is
    // written as a null filing date.
    struct Proc {
        QString key;
        char kind = 'P'; // 'P' patent, 'D' design, 'C' contract
        QVariant client;
        QVariant holder;
        QVariant office;
        bool third = false;
        bool inactive = false;
        bool abroad = false;
        QString folder;
        QString type;
        QString filed;
    };
    void process(const Proc& p)
    {
        // Every kind gets a PatentesDesenhos row, flagged by ispatente and isdesenho. A 'C'
        // contract gets only this row, with both flags false.
        db->execute(QStringLiteral("INSERT INTO PatentesDesenhos (num_patente_desenho, ispatente, isdesenho, CodPasta, "
                                   "processo_desativo, Código_Cliente, Exterior, Terceiro, data_depósito) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {p.key, p.kind == 'P', p.kind == 'D', p.folder, p.inactive, p.client, p.abroad, p.third,
                     p.filed.isEmpty() ? QVariant() : QVariant(p.filed)});
        // A patent row also gets a fixed exam date, situation, action and RPI number 2500. A
        // design row gets a fixed extension date and situation instead.
        if (p.kind == 'P')
            db->execute(QStringLiteral("INSERT INTO Patentes (nat_número_patente, Código_Cliente, Código_Titular, "
                                       "código_advogado, patente_terceiro, processo_desativo, Tipo_Patente, "
                                       "data_depósito, Data_exame, Situação, Providência, Número_RPI) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, '2015-06-07', 'EM EXAME', 'aguardar', 2500)"),
                        {p.key, p.client, p.holder, p.office, p.third, p.inactive, p.type,
                         p.filed.isEmpty() ? QVariant() : QVariant(p.filed)});
        else if (p.kind == 'D')
            db->execute(QStringLiteral("INSERT INTO DesenhoIndustrial (nat_número_desenho, Código_Cliente, "
                                       "Código_Titular, código_advogado, desenho_terceiro, processo_desativo, "
                                       "Tipo_Desenho, data_depósito, Data_Prorrogação, Situação) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, '2021-02-03', 'REGISTRADO')"),
                        {p.key, p.client, p.holder, p.office, p.third, p.inactive, p.type,
                         p.filed.isEmpty() ? QVariant() : QVariant(p.filed)});
    }
    void history(const QString& key, const QVariant& date, const QString& action, const QVariant& rpi = {})
    {
        // Every history entry carries dispatch code '6.1'. The key is written to
        // nat_número_patente, and rpi defaults to an empty QVariant.
        db->execute(QStringLiteral("INSERT INTO Histórico (nat_número_patente, Data, Número_RPI, código_despacho, "
                                   "Providência) VALUES (?, ?, ?, '6.1', ?)"),
                    {key, date, rpi, action});
    }

    // The job's rows as the launch reads them.
    report::ReportData rows(const reports::ReportJob& job)
    {
        return report::ReportData::fromQuery(*db, job.sql, job.params, job.groupBy);
    }
    // One column of every row, in order.
    QStringList column(const reports::ReportJob& job, const QString& name)
    {
        const report::ReportData data = rows(job);
        // The name is matched by ReportData's own lookup, and a negative index means no such
        // column.
        const int c = data.columnIndex(name);
        QStringList out;
        if (c < 0)
            return {QStringLiteral("<no column %1>").arg(name)};
        for (const report::Row& r : data.rows())
            out << r[static_cast<size_t>(c)].toString();
        return out;
    }
    // The steps of the query plan of the job's query, joined by " | ".
    QString plan(const reports::ReportJob& job)
    {
        QSqlQuery q = db->query(QStringLiteral("EXPLAIN QUERY PLAN ") + job.sql, job.params);
        QStringList steps;
        // In SQLite's EXPLAIN QUERY PLAN output, column 3 holds each step's detail text, such as
        // "SEARCH ... USING INDEX ...".
        while (q.next())
            steps << q.value(3).toString();
        return steps.join(QStringLiteral(" | "));
    }
    static bool usesAnIndex(const QString& plan)
    {
        // The "PRIMARY KEY" test catches SQLite's lookups by rowid or primary key, which name no
        // index.
        return plan.contains(QStringLiteral("USING INDEX")) || plan.contains(QStringLiteral("USING COVERING INDEX"))
               || plan.contains(QStringLiteral("PRIMARY KEY"));
    }
    // The pages the job prints, with its bindings applied.
    report::Document layout(const reports::ReportJob& job)
    {
        report::ReportRequest request{job.report, job.title, {}, false};
        for (const reports::Binding& b : job.rebinds)
            request.rebinds.push_back({b.section, b.control, b.member, b.field});
        // One measurer serves every call and every test in the process.
        static const report::FontMeasurer fonts;
        // Unlike the longest-value rows the legibility tests build, these are the rows the job's
        // query actually returns.
        return report::layoutReport(report::boundDefinition(request), job.title, rows(job), fonts);
    }
    static QStringList texts(const report::Page& page)
    {
        QStringList out;
        for (const report::Item& item : page.items) {
            // Rules and other non-text items are left out, so only printed words are compared.
            if (item.kind == report::Item::Text)
                out << item.text();
        }
        return out;
    }
    static QStringList texts(const report::Document& doc)
    {
        QStringList out;
        // Pages are concatenated in page order, each page's texts in item order.
        for (const report::Page& page : doc.pages)
            out << texts(page);
        return out;
    }
};

} // namespace orv::test
