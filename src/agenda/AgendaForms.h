#pragma once

namespace orv {

class Globals;

// Registers the agendas by form name: deadlines, payments and contracts.
void registerAgendaForms(Globals& globals);

} // namespace orv
