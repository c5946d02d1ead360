/*
 * Describes request windows as data: listByNumber and listByNameAndTitle fill the grid members and
 * the delete-refusal settings of a RequestWindowSpec, and designFrameSpec builds the shared
 * design-window frame from a profile. The window then sets its own fields, columns and differing
 * texts.
 */
#include "inpi/request_forms/RequestWindowSpec.h"

namespace orv::inpi {

void RequestWindowSpec::listByNumber(const QString& query, const QString& key, const QString& caption,
                                     const QString& refusalFocus)
{
    gridQuery = query;
    gridColumns = {{caption, key}, {QStringLiteral("Imprime ?"), QStringLiteral("Imprime")}};
    gridIdentityColumns = {key};
    gridKeyColumn = key;
    // An empty refusalFocus sends a refused delete to the number box itself, for example
    // NumProcesso under the default key.
    deleteRefusalFocus = refusalFocus.isEmpty() ? key : refusalFocus;
    deleteRefusalSetsSkipFlag = true;
}

void RequestWindowSpec::listByNameAndTitle(const QString& query)
{
    gridQuery = query;
    gridColumns = {{QStringLiteral("Nome"), QStringLiteral("Nome")},
                   {QStringLiteral("Título"), QStringLiteral("Título")},
                   {QStringLiteral("Imprime ?"), QStringLiteral("Imprime")},
                   {QStringLiteral("Código_Registro"), QStringLiteral("Código_Registro")}};
    gridIdentityColumns = {QStringLiteral("Nome"), QStringLiteral("Título")};
    gridKeyColumn = QStringLiteral("Código_Registro");
    // The skip flag on refusal is left as it stands, false unless the caller set it.
    deleteRefusalFocus = QStringLiteral("Selec_Titular");
}

RequestWindowSpec designFrameSpec(DesignFrameProfile profile)
{
    RequestWindowSpec s;
    s.formName = profile.formName;
    s.heading = profile.heading;
    s.tabs = {QStringLiteral("Dados Gerais")};
    s.table = std::move(profile.table);
    // Set here whatever the profile's table carried.
    s.table.patenteDesenho = true;
    s.saveTitle = profile.saveTitle;
    s.deleteTitle = profile.deleteTitle;
    s.clearTitle = QStringLiteral("Petição de Patente");
    s.saveQuestion = profile.saveQuestion;
    s.deleteQuestion = QStringLiteral("Exclui Pedido? ");
    // Fields in declaration order: the process number sets the skip flag and has its nature code
    // checked against any nature kind, while Nome only needs to be non-empty.
    s.required = {{QStringLiteral("NumProcesso"), QStringLiteral(" Número do Processo não pode ficar em branco ! "), true,
                   true},
                  {QStringLiteral("Nome"), QStringLiteral(" Nome do Interessado não pode ficar em branco ! ")}};
    // The defaults list by NumProcesso captioned "Processo", with a refused delete focusing the
    // number box and setting the skip flag.
    s.listByNumber(profile.gridQuery);
    s.dataFileName = profile.dataFileName;
    s.templateName = profile.templateName;
    s.firstRequestShownOnOpening = true;
    return s;
}

} // namespace orv::inpi
