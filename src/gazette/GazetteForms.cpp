/*
 * Maps each gazette window's form name to a factory that builds it with the program's globals, so
 * the shared form registry can open any of these windows by its name alone. registerGazetteForms
 * must run before any of these names is opened through the registry.
 */
#include "gazette/GazetteForms.h"

#include "gazette/frmDespachos.h"
#include "gazette/frmDialogoAtualizaCadastro.h"
#include "gazette/frmDialogoAtualizaColid.h"
#include "gazette/frmDialogoLeitura.h"
#include "gazette/frmMenuLeitura.h"
#include "gazette/frmMeusContratosPublicados.h"
#include "gazette/frmMeusProcPublicados.h"
#include "gazette/frmPesqColid.h"
#include "gazette/frmPesqColidGrupo.h"
#include "gazette/frmPesqRevDepositante.h"
#include "gazette/frmPesqRevProcurador.h"
#include "gazette/frmPesqRevTitular.h"
#include "gazette/frmProcPublicados.h"
#include "platform/ui/Form.h"
#include "startup/Globals.h"

namespace orv {

void registerGazetteForms(Globals& g)
{
    // The registry comes from instance(), so every caller that opens forms through it sees these
    // names.
    ui::FormRegistry& registry = ui::FormRegistry::instance();
    // Each factory captures the globals by reference, so they must outlive every use of the
    // factory; each call builds a new window.
    registry.registerForm(QStringLiteral("frmDespachos"), [&g] { return new frmDespachos(g); });
    registry.registerForm(QStringLiteral("frmMenuLeitura"), [&g] { return new frmMenuLeitura(g); });
    registry.registerForm(QStringLiteral("frmDialogoLeitura"), [&g] { return new frmDialogoLeitura(g); });
    registry.registerForm(QStringLiteral("frmDialogoAtualizaCadastro"),
                          [&g] { return new frmDialogoAtualizaCadastro(g); });
    registry.registerForm(QStringLiteral("frmPesqColid"), [&g] { return new frmPesqColid(g); });
    registry.registerForm(QStringLiteral("frmPesqColidGrupo"), [&g] { return new frmPesqColidGrupo(g); });
    registry.registerForm(QStringLiteral("frmPesqRevDepositante"), [&g] { return new frmPesqRevDepositante(g); });
    registry.registerForm(QStringLiteral("frmPesqRevProcurador"), [&g] { return new frmPesqRevProcurador(g); });
    registry.registerForm(QStringLiteral("frmPesqRevTitular"), [&g] { return new frmPesqRevTitular(g); });
    registry.registerForm(QStringLiteral("frmMeusProcPublicados"), [&g] { return new frmMeusProcPublicados(g); });
    registry.registerForm(QStringLiteral("frmMeusContratosPublicados"),
                          [&g] { return new frmMeusContratosPublicados(g); });
    registry.registerForm(QStringLiteral("frmProcPublicados"), [&g] { return new frmProcPublicados(g); });
    registry.registerForm(QStringLiteral("frmDialogoAtualizaColid"), [&g] { return new frmDialogoAtualizaColid(g); });
}

} // namespace orv
