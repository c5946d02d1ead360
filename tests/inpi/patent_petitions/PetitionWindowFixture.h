#pragma once

// A petition window opened as the forms menu opens it (see
// RequestWindowFixture.h), and the forms database it prints into.

#include "RequestWindowFixture.h"

#include "inpi/patent_petitions/PatentPetitionForms.h"

namespace orv::test {

template <class Window> class PetitionWindowTest : public RequestWindowTest<Window> {
protected:
    void openPetition(const QString& formName)
    {
        registerPatentPetitionForms(*this->g);
        this->open(formName);
    }
    std::unique_ptr<db::Database> forms()
    {
        return db::Database::open(this->g->FormsDatabasePath, QStringLiteral("formsCheck"));
    }
    // A request of the design window under `number`, marked for printing.
    void addDesignRow(const QString& table, const QString& number)
    {
        this->db().execute(QStringLiteral("INSERT INTO [%1] (NumProcesso, Nome, Selecionaimp, PatenteDesenho) "
                                          "VALUES (?, 'Desenho', 1, 1)")
                               .arg(table),
                           {number});
    }
};

} // namespace orv::test
