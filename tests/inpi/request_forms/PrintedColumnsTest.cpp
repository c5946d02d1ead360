// Every printed document's columns, by name and in order, against the
// lists the forms were designed with (transcribed below, one table per
// document), and one printed value of each kind of conversion per document.

#include "OfficeFixture.h"

#include "inpi/copies_declarations/CopyRequests.h"
#include "inpi/copies_declarations/frmPedidoCopiaPatente.h"
#include "inpi/design_deposit_petition/DesignRequests.h"
#include "inpi/design_transfer_copies/DesignSharedRequests.h"
#include "inpi/patent_deposit/PatentDepositRequests.h"
#include "inpi/patent_petitions/PetitionRequests.h"
#include "inpi/request_forms/RequestPrint.h"
#include "platform/db/Database.h"
#include "platform/text/FieldText.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace orv;
using inpi::PrintColumn;

namespace {

// How a column converts its field; Other: a conversion of its own, checked
// by the document's own tests.
enum class K { Text, Date, Mark, Count, Address, Stored, CountText, Other };

// Checks every printed request document two ways: against hand-transcribed column tables, and
// against one stored sample value for each conversion kind. Each table is a list of Column
// entries, and documents() pairs it with the functions that build that document's print columns
// and describe its backing request table. The first test compares headers in order; only when the
// counts agree does it compare each column's fields, ignoring case, and its kind. The second test
// writes one row into the document's table, prints it with printData and compares the printed
// cells with the expected strings. A third test checks the copy-request form's column names
// against a flat list, and all database work goes through the fixture's back-end database.
struct Column {
    // Compared exactly, so case, accents and position all matter: the first test builds its
    // expected header list from these strings unchanged.
    const char* header;
    // With exactly one entry, the second test may give the field a sample value; with none or
    // several, that test leaves the column out.
    std::vector<const char*> fields; // as the form names them; empty: none given
    // Any kind but Other is compared with the print column's kind through printKind. Text, Date,
    // Mark, Count, Stored and CountText columns may also be sampled in the second test, while
    // Address columns only get the kind check.
    K kind;
};

// The forms tables' positional columns (document marks and page counts) are
// named by us: Documento1 to Documento6 and Fls1 to Fls6.
const std::vector<Column> fq001 = {
    {"NomeTit", {"Nome"}, K::Text},
    {"QualifTit", {"QualifTit"}, K::Text},
    {"CPFTit", {"CNPJ"}, K::Text},
    {"EnderTit", {"Endereço", "Cidade", "UF", "País"}, K::Address},
    {"CEPTit", {"CEP"}, K::Text},
    {"TelTit", {"Telefone"}, K::Text},
    {"FaxTit", {"Fax"}, K::Text},
    {"EmailTit", {"EmailTit"}, K::Text},
    {"AnexoDeposit", {"AnexoDepositante"}, K::Mark},
    {"Nat1", {"invenção"}, K::Mark},
    {"Nat2", {"modeloutilidade"}, K::Mark},
    {"Nat3", {"certificadoadição"}, K::Mark},
    {"Titulo", {"Título"}, K::Text},
    {"AnexoTítulo", {"AnexoTítulo"}, K::Mark},
    {"Pedido", {"NumPedDivisão"}, K::Text},
    {"DataDep", {"dataPedDivisão"}, K::Date},
    {"Interna", {"Interna"}, K::Mark},
    {"Unionista", {"Unionista"}, K::Mark},
    {"Pais1", {"país1"}, K::Text},
    {"NumDep1", {"numdepósito1"}, K::Text},
    {"DataDep1", {"DataDepósito1"}, K::Date},
    {"Pais2", {"país2"}, K::Text},
    {"NumDep2", {"numdepósito2"}, K::Text},
    {"DataDep2", {"DataDepósito2"}, K::Date},
    {"Pais3", {"país3"}, K::Text},
    {"NumDep3", {"numdepósito3"}, K::Text},
    {"DataDep3", {"datadepósito3"}, K::Date},
    {"Sigilo", {"NãoDivulga"}, K::Mark},
    {"Inventor", {"Inventor"}, K::Text},
    {"QualifInv", {"QualifInv"}, K::Text},
    {"CPFInv", {"CPFInventor"}, K::Text},
    {"EnderInv", {"EnderInventor"}, K::Text},
    {"CEPInv", {"CEPInventor"}, K::Text},
    {"TelInv", {"TelefInventor"}, K::Text},
    {"FaxInv", {"FaxInventor"}, K::Text},
    {"EmailInv", {"emailinv"}, K::Text},
    {"AnexoInv", {"AnexoInv"}, K::Mark},
    {"AnexoDivulgAnterior", {"AnexoDivulgAnterior"}, K::Mark},
    {"Declara32", {"Declara32"}, K::Mark},
    {"ListSeqBiol", {"ListSeqBiol"}, K::Mark},
    {"Procurador", {"NomeProc"}, K::Text},
    {"CPFProc", {"CPFProc"}, K::Text},
    {"APIProc", {"APIProc"}, K::Text},
    {"EnderProc", {"EnderProc"}, K::Text},
    {"CEPProc", {"CEPProc"}, K::Text},
    {"TelProc", {"TelefProc"}, K::Text},
    {"FaxProc", {"faxProc"}, K::Text},
    {"EmailProc", {"EmailProc"}, K::Text},
    {"D1", {"guia"}, K::Mark},
    {"Fl1", {"flsguia"}, K::Count},
    {"D2", {"procuração"}, K::Mark},
    {"Fl2", {"flsprocuração"}, K::Count},
    {"D3", {"docprioridade"}, K::Mark},
    {"Fl3", {"flsdocprioridade"}, K::Count},
    {"D4", {"doctrabalho"}, K::Mark},
    {"Fl4", {"flsdoctrabalho"}, K::Count},
    {"D5", {"relatdescritivo"}, K::Mark},
    {"Fl5", {"flsrelatdescritivo"}, K::Count},
    {"D6", {"reivindica"}, K::Mark},
    {"Fl6", {"flsreivindica"}, K::Count},
    {"D7", {"Desenhos"}, K::Mark},
    {"Fl7", {"flsdesenhos"}, K::Count},
    {"NumFig", {"NumFig"}, K::Count},
    {"D8", {"Resumo"}, K::Mark},
    {"Fl8", {"flsresumo"}, K::Count},
    {"D9", {"listseqelet"}, K::Mark},
    {"Fl9", {"flselet"}, K::Count},
    {"NumCDs", {"NumCDs"}, K::Count},
    {"D10", {"codcontrole"}, K::Mark},
    {"Fl10", {"flscontrole"}, K::Count},
    {"D11", {"listseqimpr"}, K::Mark},
    {"Fl11", {"flsimpr"}, K::Count},
    {"D12", {"declacordo"}, K::Mark},
    {"Fl12", {"flsacordo"}, K::Count},
    {"D13", {"outros"}, K::Mark},
    {"Fl13", {"flsoutros"}, K::Count},
    {"Outros", {"OutrosDocs"}, K::Text},
    {"TotFl", {"totalfls"}, K::Count},
    {"Local", {"Lugar"}, K::Text},
    {"DataLocal", {"DataLocal"}, K::Date},
};

// Holds the same holder, inventor and attorney blocks as fq001, plus a PCT number and date. Its
// document marks read the i81 to i815 fields, with page counts from fls81 to fls815, for D1 to
// D15, and it ends with two separate page totals.
const std::vector<Column> fq003 = {
    {"NomeTit", {"Nome"}, K::Text},
    {"QualifTit", {"QualifTit"}, K::Text},
    {"CPFTit", {"CNPJ"}, K::Text},
    {"EnderTit", {"Endereço", "Cidade", "UF", "País"}, K::Address},
    {"CEPTit", {"CEP"}, K::Text},
    {"TelTit", {"Telefone"}, K::Text},
    {"FaxTit", {"Fax"}, K::Text},
    {"EmailTit", {"EmailTit"}, K::Text},
    {"AnexoDepositante", {"AnexoDepositante"}, K::Mark},
    {"Nat1", {"invenção"}, K::Mark},
    {"Nat2", {"modeloutilidade"}, K::Mark},
    {"NumPCT", {"NumPCT"}, K::Text},
    {"DataPCT", {"DataPCT"}, K::Date},
    {"Titulo", {"Título"}, K::Text},
    {"AnexoTítulo", {"AnexoTítulo"}, K::Mark},
    {"Pais1", {"país1"}, K::Text},
    {"NumDep1", {"numdep1"}, K::Text},
    {"DataDep1", {"datadep1"}, K::Date},
    {"Pais2", {"país2"}, K::Text},
    {"NumDep2", {"numdep2"}, K::Text},
    {"DataDep2", {"datadep2"}, K::Date},
    {"Pais3", {"país3"}, K::Text},
    {"NumDep3", {"numdep3"}, K::Text},
    {"DataDep3", {"datadep3"}, K::Date},
    {"Inventor", {"Inventor"}, K::Text},
    {"QualifInv", {"QualifInv"}, K::Text},
    {"CPFInv", {"CPFInventor"}, K::Text},
    {"EnderInv", {"EnderInventor"}, K::Text},
    {"CEPInv", {"CEPInventor"}, K::Text},
    {"TelInv", {"TelefInventor"}, K::Text},
    {"FaxInv", {"FaxInventor"}, K::Text},
    {"EmailInv", {"EmailInventor"}, K::Text},
    {"AnexoInv", {"AnexoInv"}, K::Mark},
    {"DivulgAnterior", {"DivulgAnterior"}, K::Mark},
    {"Procurador", {"NomeProc"}, K::Text},
    {"CPFProc", {"CPFProc"}, K::Text},
    {"APIProc", {"APIProc"}, K::Text},
    {"EnderProc", {"EnderProc"}, K::Text},
    {"CEPProc", {"CEPProc"}, K::Text},
    {"TelProc", {"TelefProc"}, K::Text},
    {"FaxProc", {"faxProc"}, K::Text},
    {"EmailProc", {"EmailProc"}, K::Text},
    {"ListSeqBiol", {"ListSeqBiol"}, K::Mark},
    {"RestabDireito", {"RestabDireito"}, K::Mark},
    {"D1", {"i81"}, K::Mark},
    {"Fl1", {"fls81"}, K::Count},
    {"D2", {"i82"}, K::Mark},
    {"Fl2", {"fls82"}, K::Count},
    {"D3", {"i83"}, K::Mark},
    {"Fl3", {"fls83"}, K::Count},
    {"D4", {"i84"}, K::Mark},
    {"Fl4", {"fls84"}, K::Count},
    {"D5", {"i85"}, K::Mark},
    {"Fl5", {"fls85"}, K::Count},
    {"D6", {"i86"}, K::Mark},
    {"Fl6", {"fls86"}, K::Count},
    {"D7", {"i87"}, K::Mark},
    {"Fl7", {"fls87"}, K::Count},
    {"D8", {"i88"}, K::Mark},
    {"Fl8", {"fls88"}, K::Count},
    {"D9", {"i89"}, K::Mark},
    {"Fl9", {"fls89"}, K::Count},
    {"NumCDs", {"NumCDs"}, K::Count},
    {"D10", {"i810"}, K::Mark},
    {"Fl10", {"fls810"}, K::Count},
    {"D11", {"i811"}, K::Mark},
    {"Fl11", {"fls811"}, K::Count},
    {"D12", {"i812"}, K::Mark},
    {"Fl12", {"fls812"}, K::Count},
    {"D13", {"i813"}, K::Mark},
    {"Fl13", {"fls813"}, K::Count},
    {"D14", {"i814"}, K::Mark},
    {"Fl14", {"fls814"}, K::Count},
    {"D15", {"i815"}, K::Mark},
    {"Fl15", {"fls815"}, K::Count},
    {"Outros", {"I88Outros"}, K::Text},
    {"TotFl", {"TotFls"}, K::Count},
    {"TotFlsPedido", {"TotFlsPedido"}, K::Count},
    {"Local", {"Lugar"}, K::Text},
    {"DataLocal", {"DataLocal"}, K::Date},
};

// InvMod reads the same invenção field as Nat1 but is Other, so only its header and field are
// compared. D9 to D12 and artINPI come before D1 in the expected order, and the header comparison
// holds the printed order to that.
const std::vector<Column> pct2010 = {
    {"NomeTit", {"Nome"}, K::Text},
    {"QualifTit", {"QualifTit"}, K::Text},
    {"CPFTit", {"CNPJ"}, K::Text},
    {"EnderTit", {"Endereço", "Cidade", "UF", "País"}, K::Address},
    {"CEPTit", {"CEP"}, K::Text},
    {"TelTit", {"Telefone"}, K::Text},
    {"FaxTit", {"Fax"}, K::Text},
    {"EmailTit", {"EmailTit"}, K::Text},
    {"AnexoDepositante", {"AnexoDepositante"}, K::Mark},
    {"Nat1", {"invenção"}, K::Mark},
    {"Nat2", {"modeloutilidade"}, K::Mark},
    {"InvMod", {"invenção"}, K::Other},
    {"NumPCT", {"NumPCT"}, K::Text},
    {"DataPCT", {"DataPCT"}, K::Date},
    {"Titulo", {"Título"}, K::Text},
    {"AnexoTítulo", {"AnexoTítulo"}, K::Mark},
    {"Pais1", {"país1"}, K::Text},
    {"NumDep1", {"numdep1"}, K::Text},
    {"DataDep1", {"datadep1"}, K::Date},
    {"Pais2", {"país2"}, K::Text},
    {"NumDep2", {"numdep2"}, K::Text},
    {"DataDep2", {"datadep2"}, K::Date},
    {"Pais3", {"país3"}, K::Text},
    {"NumDep3", {"numdep3"}, K::Text},
    {"DataDep3", {"datadep3"}, K::Date},
    {"Inventor", {"Inventor"}, K::Text},
    {"QualifInv", {"QualifInv"}, K::Text},
    {"CPFInv", {"CPFInventor"}, K::Text},
    {"EnderInv", {"EnderInventor"}, K::Text},
    {"CEPInv", {"CEPInventor"}, K::Text},
    {"TelInv", {"TelefInventor"}, K::Text},
    {"FaxInv", {"FaxInventor"}, K::Text},
    {"EmailInv", {"EmailInventor"}, K::Text},
    {"AnexoInv", {"AnexoInv"}, K::Mark},
    {"Procurador", {"NomeProc"}, K::Text},
    {"CPFProc", {"CPFProc"}, K::Text},
    {"APIProc", {"APIProc"}, K::Text},
    {"EnderProc", {"EnderProc"}, K::Text},
    {"CEPProc", {"CEPProc"}, K::Text},
    {"TelProc", {"TelefProc"}, K::Text},
    {"FaxProc", {"faxProc"}, K::Text},
    {"EmailProc", {"EmailProc"}, K::Text},
    {"D9", {"listseqelet"}, K::Mark},
    {"Fl9", {"flselet"}, K::Count},
    {"D10", {"codcontrole"}, K::Mark},
    {"Fl10", {"flscontrole"}, K::Count},
    {"D11", {"listseqimpr"}, K::Mark},
    {"Fl11", {"flsimpr"}, K::Count},
    {"D12", {"declacordo"}, K::Mark},
    {"Fl12", {"flsacordo"}, K::Count},
    {"artINPI", {"artINPI"}, K::Count},
    {"D1", {"i81"}, K::Mark},
    {"Fl1", {"fls81"}, K::Count},
    {"D2", {"i82"}, K::Mark},
    {"Fl2", {"fls82"}, K::Count},
    {"D3", {"i83"}, K::Mark},
    {"Fl3", {"fls83"}, K::Count},
    {"D4", {"i84"}, K::Mark},
    {"Fl4", {"fls84"}, K::Count},
    {"D5", {"i85"}, K::Mark},
    {"Fl5", {"fls85"}, K::Count},
    {"D6", {"i86"}, K::Mark},
    {"Fl6", {"fls86"}, K::Count},
    {"D7", {"i87"}, K::Mark},
    {"Fl7", {"fls87"}, K::Count},
    {"D8", {"i88"}, K::Mark},
    {"Fl8", {"fls88"}, K::Count},
    {"Outros", {"I88Outros"}, K::Text},
    {"TotFl", {"TotFls"}, K::Count},
    {"Local", {"Lugar"}, K::Text},
    {"DataLocal", {"DataLocal"}, K::Date},
};

// Runs document marks up to D35, each followed by its page count. D6, D7 and D13 also carry an RPI
// number (Text) and RPI date (Date), and D10 carries a claim text. The NumCDS header is compared
// with that exact spelling.
const std::vector<Column> fq002 = {
    {"NomeTit", {"Nome"}, K::Text},
    {"QualifTit", {"QualifTit"}, K::Text},
    {"CPFTit", {"CNPJ"}, K::Text},
    {"EnderTit", {"Endereço", "Cidade", "UF", "País"}, K::Address},
    {"CEPTit", {"CEP"}, K::Text},
    {"TelTit", {"Telefone"}, K::Text},
    {"FaxTit", {"Fax"}, K::Text},
    {"EmailTit", {"EmailTit"}, K::Text},
    {"AnexoDepositante", {"AnexoDepositante"}, K::Mark},
    {"Nat1", {"invenção"}, K::Mark},
    {"Nat2", {"certificadoadição"}, K::Mark},
    {"Nat3", {"modeloutilidade"}, K::Mark},
    {"NumProc", {"NumProcesso"}, K::Text},
    {"DataProc", {"DataDepósito"}, K::Date},
    {"Titulo", {"Título"}, K::Text},
    {"AnexoTítulo", {"AnexoTítulo"}, K::Mark},
    {"Procurador", {"NomeProc"}, K::Text},
    {"CPFProc", {"CPFProc"}, K::Text},
    {"APIProc", {"APIProc"}, K::Text},
    {"EnderProc", {"EnderProc"}, K::Text},
    {"CEPProc", {"CEPProc"}, K::Text},
    {"TelProc", {"TelefProc"}, K::Text},
    {"FaxProc", {"faxProc"}, K::Text},
    {"EmailProc", {"EmailProc"}, K::Text},
    {"ListSeq", {"ListSeq"}, K::Mark},
    {"D1", {"i61"}, K::Mark},
    {"Fl1", {"fls61"}, K::Count},
    {"D2", {"i62"}, K::Mark},
    {"Fl2", {"fls62"}, K::Count},
    {"D3", {"i63"}, K::Mark},
    {"Fl3", {"fls63"}, K::Count},
    {"D4", {"i64"}, K::Mark},
    {"Fl4", {"fls64"}, K::Count},
    {"D5", {"i65"}, K::Mark},
    {"Fl5", {"fls65"}, K::Count},
    {"D6", {"i66"}, K::Mark},
    {"Fl6", {"fls66"}, K::Count},
    {"D6RPI", {"I66NumRPI"}, K::Text},
    {"D6DataRPI", {"I66DataRPI"}, K::Date},
    {"D7", {"i67"}, K::Mark},
    {"Fl7", {"fls67"}, K::Count},
    {"D7RPI", {"I67NumRPI"}, K::Text},
    {"D7DataRPI", {"I67DataRPI"}, K::Date},
    {"D8", {"i68"}, K::Mark},
    {"Fl8", {"fls68"}, K::Count},
    {"D9", {"i69"}, K::Mark},
    {"Fl9", {"fls69"}, K::Count},
    {"D10", {"i610"}, K::Mark},
    {"Fl10", {"fls610"}, K::Count},
    {"D10Reinv", {"I610Reivindica"}, K::Text},
    {"D11", {"i611"}, K::Mark},
    {"Fl11", {"fls611"}, K::Count},
    {"D12", {"i612"}, K::Mark},
    {"Fl12", {"fls612"}, K::Count},
    {"D13", {"i613"}, K::Mark},
    {"Fl13", {"fls613"}, K::Count},
    {"D13RPI", {"I613NumRPI"}, K::Text},
    {"D13DataRPI", {"I613DataRPI"}, K::Date},
    {"D14", {"i614"}, K::Mark},
    {"Fl14", {"fls614"}, K::Count},
    {"D15", {"i615"}, K::Mark},
    {"Fl15", {"fls615"}, K::Count},
    {"D16", {"i616"}, K::Mark},
    {"Fl16", {"fls616"}, K::Count},
    {"D17", {"i617"}, K::Mark},
    {"Fl17", {"fls617"}, K::Count},
    {"NumCDS", {"NumCDs"}, K::Count},
    {"D18", {"i618"}, K::Mark},
    {"Fl18", {"fls618"}, K::Count},
    {"D19", {"i619"}, K::Mark},
    {"Fl19", {"fls619"}, K::Count},
    {"D20", {"i620"}, K::Mark},
    {"Fl20", {"fls620"}, K::Count},
    {"D21", {"i621"}, K::Mark},
    {"Fl21", {"fls621"}, K::Count},
    {"D22", {"i622"}, K::Mark},
    {"Fl22", {"fls622"}, K::Count},
    {"D23", {"i623"}, K::Mark},
    {"Fl23", {"fls623"}, K::Count},
    {"D24", {"i624"}, K::Mark},
    {"Fl24", {"fls624"}, K::Count},
    {"D25", {"i625"}, K::Mark},
    {"Fl25", {"fls625"}, K::Count},
    {"D26", {"i626"}, K::Mark},
    {"Fl26", {"fls626"}, K::Count},
    {"D27", {"i627"}, K::Mark},
    {"Fl27", {"fls627"}, K::Count},
    {"D28", {"i628"}, K::Mark},
    {"Fl28", {"fls628"}, K::Count},
    {"D29", {"i629"}, K::Mark},
    {"Fl29", {"fls629"}, K::Count},
    {"D30", {"i630"}, K::Mark},
    {"Fl30", {"fls630"}, K::Count},
    {"D31", {"i631"}, K::Mark},
    {"Fl31", {"fls631"}, K::Count},
    {"D32", {"i632"}, K::Mark},
    {"Fl32", {"fls632"}, K::Count},
    {"D33", {"i633"}, K::Mark},
    {"Fl33", {"fls633"}, K::Count},
    {"D34", {"i634"}, K::Mark},
    {"Fl34", {"fls634"}, K::Count},
    {"D35", {"I635"}, K::Mark},
    {"Fl35", {"fls635"}, K::Count},
    {"D35Outros", {"I635Outros"}, K::Text},
    {"TotFl", {"TotFls"}, K::Count},
    {"Local", {"Lugar"}, K::Text},
    {"DataLocal", {"DataLocal"}, K::Date},
};

// Most columns here are Stored, so the second test expects the sample text verbatim rather than
// escaped, and page counts are CountText. The flag columns from invenção to alterasede have empty
// field lists, so their fields are never compared and the second test never picks them. The two
// address columns with five fields are Other.
const std::vector<Column> transferForm = {
    {"NumProcesso", {"NumProcesso"}, K::Stored},
    {"pedido", {"pedido"}, K::Stored},
    {"Patente", {"Patente"}, K::Stored},
    {"DataDepósito", {"DataDepósito"}, K::Date},
    {"Nome", {"Nome"}, K::Stored},
    {"Qualificação", {"Qualificação"}, K::Stored},
    {"CNPJ", {"CNPJ"}, K::Stored},
    {"Endereço", {"Endereço", "Cidade", "CEP", "UF", "País"}, K::Other},
    {"Telefone", {"Telefone"}, K::Stored},
    {"Fax", {"Fax"}, K::Stored},
    {"NomeCedente", {"NomeCedente"}, K::Stored},
    {"CNPJcedente", {"CNPJcedente"}, K::Stored},
    {"EnderCedente", {"EnderCedente", "CidadeCedente", "CEPCedente", "UFCedente", "PaísCedente"}, K::Other},
    {"TelefCedente", {"TelefCedente"}, K::Stored},
    {"faxCedente", {"faxCedente"}, K::Stored},
    {"Título", {"Título"}, K::Other}, // cut at 129 characters
    {"continuatítulo", {}, K::Other},
    {"invenção", {}, K::Stored},
    {"certificadoadição", {}, K::Stored},
    {"modeloutilidade", {}, K::Stored},
    {"registrodesenho", {}, K::Stored},
    {"midi", {}, K::Stored},
    {"transftitular", {}, K::Stored},
    {"alteranome", {}, K::Stored},
    {"alterasede", {}, K::Stored},
    {"NomeProc", {"NomeProc"}, K::Stored},
    {"CPFProc", {"CPFProc"}, K::Stored},
    {"EnderProc", {"EnderProc"}, K::Stored},
    {"TelefProc", {"TelefProc"}, K::Stored},
    {"CEPProc", {"CEPProc"}, K::Stored},
    {"Documento1", {"Documento1"}, K::Stored},
    {"Documento2", {"Documento2"}, K::Stored},
    {"Documento3", {"Documento3"}, K::Stored},
    {"Documento4", {"Documento4"}, K::Stored},
    {"Documento5", {"Documento5"}, K::Stored},
    {"Documento6", {"Documento6"}, K::Stored},
    {"Fls1", {"Fls1"}, K::CountText},
    {"Fls2", {"Fls2"}, K::CountText},
    {"Fls3", {"Fls3"}, K::CountText},
    {"Fls4", {"Fls4"}, K::CountText},
    {"Fls5", {"Fls5"}, K::CountText},
    {"Fls6", {"Fls6"}, K::CountText},
    {"TotFls", {"TotFls"}, K::CountText},
    {"I6Outros", {"I6Outros"}, K::Stored},
    {"Lugar", {"Lugar"}, K::Stored},
    {"DataLocal", {"DataLocal"}, K::Date},
};

// Traced through the second test, NumProcesso gets the sample text and must print it unchanged,
// pedido gets 1 and must print X, and DataRPI gets 2013-03-05 and must print 05/03/2013. Later
// Stored, Mark and Date columns such as Nome, CompAnexo and DataLocal are skipped because their
// kind was already sampled.
const std::vector<Column> returnOfDeadlineForm = {
    {"NumProcesso", {"NumProcesso"}, K::Stored},
    {"pedido", {"pedido"}, K::Mark},
    {"Patente", {"Patente"}, K::Mark},
    {"Nome", {"Nome"}, K::Stored},
    {"CNPJ", {"CNPJ"}, K::Stored},
    {"Endereço", {"Endereço", "Cidade", "CEP", "UF", "País"}, K::Other},
    {"Telefone", {"Telefone"}, K::Stored},
    {"Fax", {"Fax"}, K::Stored},
    {"Especific", {"Especific"}, K::Stored},
    {"NumRPI", {"NumRPI"}, K::Stored},
    {"DataRPI", {"DataRPI"}, K::Date},
    {"Justificativa", {"Justificativa"}, K::Stored},
    {"CompAnexo", {"CompAnexo"}, K::Mark},
    {"Lugar", {"Lugar"}, K::Stored},
    {"DataLocal", {"DataLocal"}, K::Date},
};

// Has the same columns as noAccess plus NumAutoriza and Origem. EnderTit reads the four address
// fields but is Other here, unlike the Address kind in fq001, so its kind is not compared.
const std::vector<Column> authorisedAccess = {
    {"NomeTit", {"Nome"}, K::Text},
    {"CPFTit", {"CNPJ"}, K::Text},
    {"EnderTit", {"Endereço", "Cidade", "UF", "País"}, K::Other},
    {"CEPTit", {"CEP"}, K::Text},
    {"TelTit", {"Telefone"}, K::Text},
    {"FaxTit", {"Fax"}, K::Text},
    {"EmailTit", {"Email"}, K::Text},
    {"Titulo", {"Título"}, K::Text},
    {"Pedido", {"NumPedDivisão"}, K::Text},
    {"DataDep", {"dataPedDivisão"}, K::Date},
    {"NumAutoriza", {"NumAutoriza"}, K::Text},
    {"Origem", {"Origem"}, K::Text},
    {"Procurador", {"NomeProc"}, K::Text},
    {"CPFProc", {"CPFProc"}, K::Text},
    {"APIProc", {"APIProc"}, K::Text},
    {"EnderProc", {"EnderProc"}, K::Text},
    {"CEPProc", {"CEPProc"}, K::Text},
    {"TelProc", {"TelefProc"}, K::Text},
    {"FaxProc", {"faxProc"}, K::Text},
    {"Local", {"Lugar"}, K::Text},
    {"DataLocal", {"DataLocal"}, K::Date},
};

// Built by the same two functions as authorisedAccess; the documents() entries differ only in the
// AccessDeclaration value they pass.
const std::vector<Column> noAccess = {
    {"NomeTit", {"Nome"}, K::Text},
    {"CPFTit", {"CNPJ"}, K::Text},
    {"EnderTit", {"Endereço", "Cidade", "UF", "País"}, K::Other},
    {"CEPTit", {"CEP"}, K::Text},
    {"TelTit", {"Telefone"}, K::Text},
    {"FaxTit", {"Fax"}, K::Text},
    {"EmailTit", {"Email"}, K::Text},
    {"Titulo", {"Título"}, K::Text},
    {"Pedido", {"NumPedDivisão"}, K::Text},
    {"DataDep", {"dataPedDivisão"}, K::Date},
    {"Procurador", {"NomeProc"}, K::Text},
    {"CPFProc", {"CPFProc"}, K::Text},
    {"APIProc", {"APIProc"}, K::Text},
    {"EnderProc", {"EnderProc"}, K::Text},
    {"CEPProc", {"CEPProc"}, K::Text},
    {"TelProc", {"TelefProc"}, K::Text},
    {"FaxProc", {"faxProc"}, K::Text},
    {"Local", {"Lugar"}, K::Text},
    {"DataLocal", {"DataLocal"}, K::Date},
};

// EnderTit takes CEP among its five fields, so there is no separate CEPTit column. Each
// reference's process number and deposit date are Other, leaving Text, Mark and Date for the
// second test to sample.
const std::vector<Column> photocopy = {
    {"NomeTit", {"Nome"}, K::Text},
    {"CPFTit", {"CNPJ"}, K::Text},
    {"EnderTit", {"Endereço", "Cidade", "CEP", "UF", "País"}, K::Address},
    {"TelTit", {"Telefone"}, K::Text},
    {"FaxTit", {"Fax"}, K::Text},
    {"EmailTit", {"Email"}, K::Text},
    {"Ref1", {"Ref1"}, K::Mark},
    {"NumProc1", {"NumProcesso1"}, K::Other},
    {"DataDep1", {"DataDepósito1"}, K::Other},
    {"Especific", {"Especific"}, K::Text},
    {"FlSimples", {"flsimples"}, K::Mark},
    {"FlAutent", {"flautent"}, K::Mark},
    {"Ref2", {"Ref2"}, K::Mark},
    {"NumProc2", {"NumProcesso2"}, K::Other},
    {"DataDep2", {"DataDepósito2"}, K::Other},
    {"Local", {"Lugar"}, K::Text},
    {"DataLocal", {"DataLocal"}, K::Date},
};

// Plain names with no fields or kinds, because the copy-request form is checked only by its column
// names and screen-record size. The list holds 39 names.
const std::vector<const char*> copyRequest = {
    "NumDoc", "CodServ", "ValorPago", "DataPagto", "CPF", "Nome", "Endereço", "Bairro", "Cidade", "UF", "Pais",
    "CEP", "telefone", "Fax", "Idioma0", "idioma1", "Pais0", "Doc0", "Classif0", "Observ0", "Pais1", "Doc1",
    "Classif1", "Observ1", "Pais2", "Doc2", "Classif2", "Observ2", "Pais3", "Doc3", "Classif3", "Observ3", "Env0",
    "Env1", "Env2", "Env3", "Env4", "Local", "DataLocal"};

// Several fields drive two neighbouring columns, such as Prioridade for PS and PN, Sigilo for SS
// and SN, NãoDivulga for DS and DN, and PessoaFísica for PF and PJ; in each pair the first is a
// Mark and the second Other. The header AD appears twice, once for AnexoDepositante and once for
// AnexoDeclara32, and since headers are compared by position both are checked.
const std::vector<Column> designRegistration = {
    {"NomeTit", {"Nome"}, K::Text},
    {"NacionTit", {"Nacionalidade"}, K::Text},
    {"QualifTit", {"Qualificação"}, K::Text},
    {"CPFTit", {"CNPJ"}, K::Text},
    {"EnderTit", {"Endereço"}, K::Text},
    {"BairroTit", {"Bairro"}, K::Text},
    {"CidadeTit", {"Cidade"}, K::Text},
    {"UFTit", {"UF"}, K::Text},
    {"CEPTit", {"CEP"}, K::Text},
    {"PaísTit", {"País"}, K::Text},
    {"TelTit", {"Telefone"}, K::Text},
    {"FaxTit", {"Fax"}, K::Text},
    {"EmailTit", {"Email"}, K::Text},
    {"AD", {"AnexoDepositante"}, K::Mark},
    {"Titulo", {"Título"}, K::Text},
    {"PD", {"NumPedDivisão"}, K::Other},
    {"NumPedDiv", {"NumPedDivisão"}, K::Text},
    {"AT", {"AnexoTítulo"}, K::Mark},
    {"CampoAplic", {"CampoAplicação"}, K::Text},
    {"AC", {"AnexoCampo"}, K::Mark},
    {"PS", {"Prioridade"}, K::Mark},
    {"PN", {"Prioridade"}, K::Other},
    {"Pais1", {"país1"}, K::Text},
    {"NumDep1", {"numdepósito1"}, K::Text},
    {"DataDep1", {"DataDepósito1"}, K::Date},
    {"Pais2", {"país2"}, K::Text},
    {"NumDep2", {"numdepósito2"}, K::Text},
    {"DataDep2", {"DataDepósito2"}, K::Date},
    {"AP", {"AnexoPrior"}, K::Mark},
    {"SS", {"Sigilo"}, K::Mark},
    {"SN", {"Sigilo"}, K::Other},
    {"DS", {"NãoDivulga"}, K::Mark},
    {"DN", {"NãoDivulga"}, K::Other},
    {"Autor", {"Autor"}, K::Text},
    {"NacionAutor", {"NacionAutor"}, K::Text},
    {"QualifAutor", {"QualificaAutor"}, K::Text},
    {"CPFAutor", {"CPFAutor"}, K::Text},
    {"EnderAutor", {"EnderAutor"}, K::Text},
    {"BairroAutor", {"BairroAutor"}, K::Text},
    {"CidadeAutor", {"CidadeAutor"}, K::Text},
    {"UFAutor", {"UFAutor"}, K::Text},
    {"CEPAutor", {"CEPAutor"}, K::Text},
    {"PaísAutor", {"PaísAutor"}, K::Text},
    {"TelefAutor", {"TelefAutor"}, K::Text},
    {"FaxAutor", {"FaxAutor"}, K::Text},
    {"EmailAutor", {"EmailAutor"}, K::Text},
    {"AA", {"AnexoAutor"}, K::Mark},
    {"Declara32", {"Declaração1"}, K::Text},
    {"AD", {"AnexoDeclara32"}, K::Mark},
    {"DivulgaAnterior", {"Declaração2"}, K::Text},
    {"ADA", {"AnexoDivulgAnterior"}, K::Mark},
    {"Procurador", {"NomeProc"}, K::Text},
    {"APIProc", {"APIProc"}, K::Text},
    {"CPFProc", {"CPFProc"}, K::Text},
    {"EnderProc", {"EnderProc"}, K::Text},
    {"BairroProc", {"BairroProc"}, K::Text},
    {"CidadeProc", {"CidadeProc"}, K::Text},
    {"UFProc", {"UFProc"}, K::Text},
    {"CEPProc", {"CEPProc"}, K::Text},
    {"TelProc", {"TelefProc"}, K::Text},
    {"FaxProc", {"faxProc"}, K::Text},
    {"EmailProc", {"EmailProc"}, K::Text},
    {"D1", {"guia"}, K::Mark},
    {"PF", {"PessoaFísica"}, K::Mark},
    {"PJ", {"PessoaFísica"}, K::Other},
    {"Fl1", {"flsguia"}, K::Count},
    {"D2", {"procuração"}, K::Mark},
    {"Fl2", {"flsprocuração"}, K::Count},
    {"D3", {"docprioridade"}, K::Mark},
    {"Fl3", {"flsdocprioridade"}, K::Count},
    {"D4", {"relatdescritivo"}, K::Mark},
    {"Fl4", {"flsrelatdescritivo"}, K::Count},
    {"D5", {"reivindica"}, K::Mark},
    {"Fl5", {"flsreivindica"}, K::Count},
    {"D6", {"Desenhospb"}, K::Mark},
    {"Fl6", {"flsdesenhospb"}, K::Count},
    {"D7", {"Desenhoscores"}, K::Mark},
    {"Fl7", {"flsdesenhoscores"}, K::Count},
    {"D8", {"outros"}, K::Mark},
    {"Fl8", {"flsoutros"}, K::Count},
    {"Outros", {"OutrosDocs"}, K::Text},
    {"TotFl", {"totalfls"}, K::Count},
    {"Local", {"Lugar"}, K::Text},
    {"DataLocal", {"DataLocal"}, K::Date},
};

// Mark headers run d1 to d9, then e0 to e9 and f0 to f5, with page counts Fl1 to Fl25. f5 and Fl25
// sit between e8 and e9, and e9Qui is a Count read from I517Prorrog; the header comparison holds
// the print to exactly this order.
const std::vector<Column> designPetition = {
    {"NomeTit", {"Nome"}, K::Text},
    {"NacionTit", {"Nacionalidade"}, K::Text},
    {"QualifTit", {"Qualificação"}, K::Text},
    {"CPFTit", {"CNPJ"}, K::Text},
    {"EnderTit", {"Endereço"}, K::Text},
    {"BairroTit", {"Bairro"}, K::Text},
    {"CidadeTit", {"Cidade"}, K::Text},
    {"UFTit", {"UF"}, K::Text},
    {"CEPTit", {"CEP"}, K::Text},
    {"PaísTit", {"País"}, K::Text},
    {"TelTit", {"Telefone"}, K::Text},
    {"FaxTit", {"Fax"}, K::Text},
    {"EmailTit", {"Email"}, K::Text},
    {"AI", {"AnexoTitular"}, K::Mark},
    {"Titulo", {"Título"}, K::Text},
    {"AT", {"AnexoTítulo"}, K::Mark},
    {"Pedido", {"pedido"}, K::Mark},
    {"Registro", {"registro"}, K::Mark},
    {"NumProc", {"NumProcesso"}, K::Text},
    {"DataProc", {"DataDepósito"}, K::Date},
    {"Procurador", {"NomeProc"}, K::Text},
    {"APIProc", {"APIProc"}, K::Text},
    {"CPFProc", {"CPFProc"}, K::Text},
    {"EnderProc", {"EnderProc"}, K::Text},
    {"BairroProc", {"BairroProc"}, K::Text},
    {"CidadeProc", {"CidadeProc"}, K::Text},
    {"UFProc", {"UFProc"}, K::Text},
    {"CEPProc", {"CEPProc"}, K::Text},
    {"TelProc", {"TelefProc"}, K::Text},
    {"FaxProc", {"faxProc"}, K::Text},
    {"EmailProc", {"EmailProc"}, K::Text},
    {"d1", {"n51"}, K::Mark},
    {"Fl1", {"nfls51"}, K::Count},
    {"d2", {"n52"}, K::Mark},
    {"Fl2", {"nfls52"}, K::Count},
    {"d3", {"n53"}, K::Mark},
    {"Fl3", {"nfls53"}, K::Count},
    {"d4", {"n54"}, K::Mark},
    {"Fl4", {"nfls54"}, K::Count},
    {"d5", {"n55"}, K::Mark},
    {"Fl5", {"nfls55"}, K::Count},
    {"d6", {"n56"}, K::Mark},
    {"Fl6", {"nfls56"}, K::Count},
    {"d7", {"n57"}, K::Mark},
    {"Fl7", {"nfls57"}, K::Count},
    {"d8", {"n58"}, K::Mark},
    {"Fl8", {"nfls58"}, K::Count},
    {"D8RPI", {"I58NUmRPI"}, K::Text},
    {"D8DataRPI", {"I58DataRPI"}, K::Date},
    {"d9", {"n59"}, K::Mark},
    {"Fl9", {"nfls59"}, K::Count},
    {"D9RPI", {"I59NumRPI"}, K::Text},
    {"D9DataRPI", {"I59DataRPI"}, K::Date},
    {"e0", {"n510"}, K::Mark},
    {"Fl10", {"nfls510"}, K::Count},
    {"e1", {"n511"}, K::Mark},
    {"Fl11", {"nfls511"}, K::Count},
    {"e2", {"n512"}, K::Mark},
    {"Fl12", {"nfls512"}, K::Count},
    {"e3", {"n513"}, K::Mark},
    {"Fl13", {"nfls513"}, K::Count},
    {"e4", {"n514"}, K::Mark},
    {"Fl14", {"nfls514"}, K::Count},
    {"e5", {"n515"}, K::Mark},
    {"Fl15", {"nfls515"}, K::Count},
    {"e5RPI", {"I514NumRPI"}, K::Text},
    {"e5DataRPI", {"I514DataRPI"}, K::Date},
    {"e6", {"n516"}, K::Mark},
    {"Fl16", {"nfls516"}, K::Count},
    {"e7", {"n517"}, K::Mark},
    {"Fl17", {"nfls517"}, K::Count},
    {"e8", {"n518"}, K::Mark},
    {"Fl18", {"nfls518"}, K::Count},
    {"f5", {"i51"}, K::Mark},
    {"Fl25", {"fls51"}, K::Count},
    {"e9", {"n519"}, K::Mark},
    {"Fl19", {"nfls519"}, K::Count},
    {"e9Qui", {"I517Prorrog"}, K::Count},
    {"f0", {"n520"}, K::Mark},
    {"Fl20", {"nfls520"}, K::Count},
    {"f1", {"n521"}, K::Mark},
    {"Fl21", {"nfls521"}, K::Count},
    {"f2", {"n522"}, K::Mark},
    {"Fl22", {"nfls522"}, K::Count},
    {"f3", {"n523"}, K::Mark},
    {"Fl23", {"nfls523"}, K::Count},
    {"f4", {"n524"}, K::Mark},
    {"Fl24", {"nfls524"}, K::Count},
    {"f4Outros", {"I518Outros"}, K::Text},
    {"TotFl", {"TotFls"}, K::Count},
    {"Local", {"Lugar"}, K::Text},
    {"DataLocal", {"DataLocal"}, K::Date},
};

// Every date here is Other, so the second test samples only Text and Mark. NomeTit must print the
// escaped sample and Pedido must print X. Registro reads the same pedido field as Pedido but,
// being Other, is only compared by header and field.
const std::vector<Column> designReturnOfDeadline = {
    {"NomeTit", {"Nome"}, K::Text},
    {"CPFTit", {"CNPJ"}, K::Text},
    {"EnderTit", {"Endereço", "Cidade", "CEP", "UF", "País"}, K::Other},
    {"TelTit", {"Telefone"}, K::Text},
    {"FaxTit", {"Fax"}, K::Text},
    {"Pedido", {"pedido"}, K::Mark},
    {"Registro", {"pedido"}, K::Other},
    {"NumProcesso", {"NumProcesso"}, K::Text},
    {"DataDepósito", {"DataDepósito"}, K::Other},
    {"Especific", {"Especific"}, K::Text},
    {"RPI", {"NumRPI"}, K::Text},
    {"DataRPI", {"DataRPI"}, K::Other},
    {"Justificativa", {"Justificativa"}, K::Text},
    {"CompAnexo", {"CompAnexo"}, K::Mark},
    {"Local", {"Lugar"}, K::Text},
    {"DataLocal", {"DataLocal"}, K::Other},
};

// Text is the only kind here besides Other, so the second test samples NomeTit alone. Pedido and
// Registro both read Ref1.
const std::vector<Column> designPhotocopy = {
    {"NomeTit", {"Nome"}, K::Text},
    {"CPFTit", {"CNPJ"}, K::Text},
    {"EnderTit", {"Endereço"}, K::Text},
    {"CidadeTit", {"Cidade"}, K::Text},
    {"UFTit", {"UF"}, K::Text},
    {"CEPTit", {"CEP"}, K::Text},
    {"TelTit", {"Telefone"}, K::Text},
    {"FaxTit", {"Fax"}, K::Text},
    {"EmailTit", {"Email"}, K::Text},
    {"Pedido", {"Ref1"}, K::Other},
    {"NumProc", {"NumProcesso"}, K::Other},
    {"DataDep", {"DataDepósito1"}, K::Other},
    {"Registro", {"Ref1"}, K::Other},
    {"Especific", {"Especific"}, K::Other},
    {"FlSimples", {"flsimples"}, K::Other},
    {"FlAutent", {"flautent"}, K::Other},
    {"Local", {"Lugar"}, K::Text},
    {"DataLocal", {"DataLocal"}, K::Other},
};

// The cedent block repeats the holder block field by field. TT, AN and AS are Marks over the same
// flag fields that the patent transfer form lists without fields.
const std::vector<Column> designTransfer = {
    {"NomeTit", {"Nome"}, K::Text},
    {"NacionTit", {"Nacionalidade"}, K::Text},
    {"QualifTit", {"Qualificação"}, K::Text},
    {"CPFTit", {"CNPJ"}, K::Text},
    {"EnderTit", {"Endereço"}, K::Text},
    {"BairroTit", {"Bairro"}, K::Text},
    {"CidadeTit", {"Cidade"}, K::Text},
    {"UFTit", {"UF"}, K::Text},
    {"CEPTit", {"CEP"}, K::Text},
    {"PaísTit", {"País"}, K::Text},
    {"TelTit", {"Telefone"}, K::Text},
    {"FaxTit", {"Fax"}, K::Text},
    {"EmailTit", {"Email"}, K::Text},
    {"TT", {"transftitular"}, K::Mark},
    {"AN", {"alteranome"}, K::Mark},
    {"AS", {"alterasede"}, K::Mark},
    {"Titulo", {"Título"}, K::Text},
    {"AT", {"AnexoTítulo"}, K::Mark},
    {"Pedido", {"pedido"}, K::Mark},
    {"Registro", {"Patente"}, K::Mark},
    {"NumProc", {"NumProcesso"}, K::Text},
    {"DataProc", {"DataDepósito"}, K::Date},
    {"NomeCed", {"NomeCedente"}, K::Text},
    {"NacionCed", {"NacionCedente"}, K::Text},
    {"QualifCed", {"QualifCedente"}, K::Text},
    {"CPFCed", {"CNPJcedente"}, K::Text},
    {"EnderCed", {"EnderCedente"}, K::Text},
    {"BairroCed", {"BairroCedente"}, K::Text},
    {"CidadeCed", {"CidadeCedente"}, K::Text},
    {"UFCed", {"UFCedente"}, K::Text},
    {"CEPCed", {"CEPCedente"}, K::Text},
    {"Paísced", {"PaísCedente"}, K::Text},
    {"TelCed", {"TelefCedente"}, K::Text},
    {"FaxCed", {"faxCedente"}, K::Text},
    {"EmailCed", {"EmailCedente"}, K::Text},
    {"Procurador", {"NomeProc"}, K::Text},
    {"APIProc", {"APIProc"}, K::Text},
    {"CPFProc", {"CPFProc"}, K::Text},
    {"EnderProc", {"EnderProc"}, K::Text},
    {"BairroProc", {"BairroProc"}, K::Text},
    {"CidadeProc", {"CidadeProc"}, K::Text},
    {"UFProc", {"UFProc"}, K::Text},
    {"CEPProc", {"CEPProc"}, K::Text},
    {"TelProc", {"TelefProc"}, K::Text},
    {"FaxProc", {"faxProc"}, K::Text},
    {"EmailProc", {"EmailProc"}, K::Text},
    {"d1", {"i81"}, K::Mark},
    {"Fl1", {"fls81"}, K::Count},
    {"d2", {"i82"}, K::Mark},
    {"Fl2", {"fls82"}, K::Count},
    {"d3", {"i83"}, K::Mark},
    {"Fl3", {"fls83"}, K::Count},
    {"d4", {"i84"}, K::Mark},
    {"Fl4", {"fls84"}, K::Count},
    {"d5", {"i85"}, K::Mark},
    {"Fl5", {"fls85"}, K::Count},
    {"d6", {"i86"}, K::Mark},
    {"Fl6", {"fls86"}, K::Count},
    {"d7", {"i87"}, K::Mark},
    {"Fl7", {"fls87"}, K::Count},
    {"D7outros", {"I6Outros"}, K::Text},
    {"TotFl", {"TotFls"}, K::Count},
    {"Local", {"Lugar"}, K::Text},
    {"DataLocal", {"DataLocal"}, K::Date},
};

// One printed document: a name used in failure traces, a builder for its print columns, a builder
// for its request-table description, and the expected column table.
struct Document {
    const char* name;
    // Called once per test per document; the result is compared with expected position by
    // position.
    std::function<std::vector<PrintColumn>()> columns;
    // Supplies the table name, key field and key kind, and the PatenteDesenho value that the
    // second test uses to build its row.
    std::function<inpi::RequestTable()> table;
    // Refers to one of the namespace-level tables above, which exist for the whole run, so the
    // reference stays valid.
    const std::vector<Column>& expected;
};

// Built on the first call and kept in a function-local static, so every test walks the same
// fourteen documents in the same order.
const std::vector<Document>& documents()
{
    using inpi::AccessDeclaration;
    // Plain builder functions are stored directly. The access declarations take an argument, so
    // lambdas fix it, letting both declaration documents share one pair of builders, one with
    // Authorised and one with NoAccess.
    static const std::vector<Document> all{
        {"FQ001", inpi::depositPrintColumns, inpi::depositRequestTable, fq001},
        {"FQ003", inpi::pctPrintColumns, inpi::pctRequestTable, fq003},
        {"PCT 2010", inpi::pct2010PrintColumns, inpi::pct2010RequestTable, pct2010},
        {"FQ002", inpi::generalPetitionPrintColumns, inpi::generalPetitionTable, fq002},
        {"FormPetiçãoTransferência", inpi::transferPrintColumns, inpi::transferTable, transferForm},
        {"FormPedidoDevoluçãoPrazo", inpi::returnOfDeadlinePrintColumns, inpi::returnOfDeadlineTable,
         returnOfDeadlineForm},
        {"declaração de acesso autorizado",
         [] { return inpi::accessDeclarationPrintColumns(AccessDeclaration::Authorised); },
         [] { return inpi::accessDeclarationTable(AccessDeclaration::Authorised); }, authorisedAccess},
        {"declaração de negativa de acesso",
         [] { return inpi::accessDeclarationPrintColumns(AccessDeclaration::NoAccess); },
         [] { return inpi::accessDeclarationTable(AccessDeclaration::NoAccess); }, noAccess},
        {"fotocópia de patente", inpi::photocopyPrintColumns, inpi::photocopyTable, photocopy},
        {"registro de desenho", inpi::designRequestPrintColumns, inpi::designRequestTable, designRegistration},
        {"petição de desenho", inpi::designPetitionPrintColumns, inpi::designPetitionTable, designPetition},
        {"devolução de prazo DI", inpi::designDeadlinePrintColumns, inpi::designDeadlineTable,
         designReturnOfDeadline},
        {"fotocópia DI", inpi::designPhotocopyPrintColumns, inpi::designPhotocopyTable, designPhotocopy},
        {"transferência de desenho", inpi::designTransferPrintColumns, inpi::designTransferTable, designTransfer},
    };
    return all;
}

// Each plain test kind has a same-named print kind. Other leaves the switch and yields Computed,
// and so would any K value added later without its own case.
PrintColumn::Kind printKind(K kind)
{
    switch (kind) {
    case K::Text: return PrintColumn::Kind::Text;
    case K::Date: return PrintColumn::Kind::Date;
    case K::Mark: return PrintColumn::Kind::Mark;
    case K::Count: return PrintColumn::Kind::Count;
    case K::Address: return PrintColumn::Kind::Address;
    case K::Stored: return PrintColumn::Kind::Stored;
    case K::CountText: return PrintColumn::Kind::CountText;
    case K::Other: break;
    }
    return PrintColumn::Kind::Computed;
}

// Lowercases every name, so a table's I635 and a print column's i635 compare equal while order and
// count still must match.
QStringList lowered(const QStringList& names)
{
    QStringList out;
    for (const QString& n : names)
        out << n.toLower();
    return out;
}

// db() dereferences the BackEndDatabase pointer reached through g, so that pointer must be set
// before a test calls it.
class PrintedColumnsTest : public test::StartedOfficeTest {
protected:
    db::Database& db() { return *g->BackEndDatabase; }
};

// Compares every document's printed columns with its table: headers always, fields and kinds only
// when the column counts agree.
TEST_F(PrintedColumnsTest, EveryDocumentPrintsItsColumnsByNameInOrderFromTheirFields)
{
    for (const Document& d : documents()) {
        // Labels every failure inside this iteration with the document's name, since one test
        // covers all documents.
        SCOPED_TRACE(d.name);
        const std::vector<PrintColumn> columns = d.columns();
        QStringList expectedHeaders;
        for (const Column& c : d.expected)
            expectedHeaders << QString::fromUtf8(c.header);
        QStringList headers;
        for (const PrintColumn& c : columns)
            headers << c.header;
        // Comparing whole lists shows a missing, extra or swapped header as one failure with both
        // lists printed.
        EXPECT_EQ(headers, expectedHeaders);
        // The per-column checks index both lists by position, which only lines up when the counts
        // are equal; a count difference has already failed the header comparison.
        if (columns.size() != d.expected.size())
            continue;
        for (size_t i = 0; i < columns.size(); ++i) {
            const Column& want = d.expected[i];
            SCOPED_TRACE(want.header);
            // Columns with no fields given, such as the transfer form's flags, skip the field
            // comparison.
            if (!want.fields.empty()) {
                QStringList fields;
                for (const char* f : want.fields)
                    fields << QString::fromUtf8(f);
                // Field order must match as well as the names; only case is ignored.
                EXPECT_EQ(lowered(columns[i].fields), lowered(fields));
            }
            // Other columns have a conversion of their own, so only their header and fields are
            // checked here. Both kinds are cast to int so that gtest can print them on failure.
            if (want.kind != K::Other) {
                EXPECT_EQ(int(columns[i].kind), int(printKind(want.kind)));
            }
        }
    }
}

// For each document, stores one row with a sample value for the first column of each plain kind,
// prints it, and checks those cells in the single printed line.
TEST_F(PrintedColumnsTest, EachKindOfConversionPrintsItsValue)
{
    // The same string feeds both Text and Stored columns: Text expects the EscapeMergeText form of
    // it and Stored expects it unchanged. The quotes and backslash give the two forms a chance to
    // differ.
    const QString text = QStringLiteral("Acme \"Quotes\" \\ Ltda");
    for (const Document& d : documents()) {
        SCOPED_TRACE(d.name);
        const std::vector<PrintColumn> columns = d.columns();
        // An ASSERT ends the whole test, not just this document, when the counts differ, because
        // expected is indexed by print-column position below.
        ASSERT_EQ(columns.size(), d.expected.size());
        const inpi::RequestTable table = d.table();
        // The first column of each plain kind, its field given a value.
        QVariantMap row{{QStringLiteral("Selecionaimp"), 1}};
        // Pairs of print-column index and the text that must appear at that index in the printed
        // line.
        std::vector<std::pair<size_t, QString>> expected;
        // Kinds already given a sample, so each kind is sampled only by its first eligible column.
        std::vector<K> seen;
        for (size_t i = 0; i < columns.size(); ++i) {
            const Column& c = d.expected[i];
            // Only columns that read exactly one field and have a plain conversion qualify. For
            // example, fq001's EnderTit (Address, four fields) and the transfer form's flags (no
            // fields) are passed over.
            if (c.fields.size() != 1 || c.kind == K::Other || c.kind == K::Address)
                continue;
            if (std::find(seen.begin(), seen.end(), c.kind) != seen.end())
                continue;
            const QString field = QString::fromUtf8(c.fields[0]);
            // A field already in the row keeps its first value, so Selecionaimp or a mark field
            // set for an earlier Count is not overwritten. The kind stays unseen, so a later
            // column of that kind can still be tried.
            if (row.contains(field))
                continue;
            seen.push_back(c.kind);
            switch (c.kind) {
            case K::Text:
                row.insert(field, text);
                // Text columns print their value through EscapeMergeText, so the expectation is
                // that function applied to the same string.
                expected.emplace_back(i, EscapeMergeText(text));
                break;
            case K::Stored:
                row.insert(field, text);
                expected.emplace_back(i, text);
                break;
            case K::Date:
                // Dates stored as year-month-day print as day/month/year, so 2013-03-05 must come
                // out as 05/03/2013.
                row.insert(field, QStringLiteral("2013-03-05"));
                expected.emplace_back(i, QStringLiteral("05/03/2013"));
                break;
            case K::Mark:
                row.insert(field, 1);
                // A set mark, stored as 1, prints as X.
                expected.emplace_back(i, QStringLiteral("X"));
                break;
            case K::Count:
            case K::CountText:
                // Count and CountText both expect the plain number, 7 printing as "7".
                row.insert(field, 7);
                // A count prints beside its marked document only.
                if (!columns[i].markField.isEmpty())
                    row.insert(columns[i].markField, 1);
                expected.emplace_back(i, QStringLiteral("7"));
                break;
            // Address and Other columns never get here because of the filter above.
            default:
                break;
            }
        }
        // Tables with a Typed key need the key column filled. "PI 1" is used unless a sampled
        // column has already set that same field.
        if (!row.contains(table.keyField) && table.keyKind == inpi::KeyKind::Typed)
            row.insert(table.keyField, QStringLiteral("PI 1"));
        // The PatenteDesenho column is set only for tables that describe a value for it, and then
        // to the table's own value.
        if (!table.patenteDesenho.isNull())
            row.insert(QStringLiteral("PatenteDesenho"), table.patenteDesenho);
        QStringList names;
        QStringList marks;
        // QVariantMap iterates in key order, and values() returns values in that same order, so
        // bracketed names, ? placeholders and bound values line up one to one.
        for (auto it = row.cbegin(); it != row.cend(); ++it) {
            names << QLatin1Char('[') + it.key() + QLatin1Char(']');
            marks << QStringLiteral("?");
        }
        // Emptying the table first leaves exactly the one inserted row, which the single-line
        // assertion below relies on.
        db().execute(QStringLiteral("DELETE FROM [%1]").arg(table.name));
        db().execute(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                         .arg(table.name, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                     row.values());
        // Reads the table through a RequestStore and converts each cell with the same columns the
        // test compared against.
        const inpi::PrintData data = inpi::printData(inpi::RequestStore(db(), table), columns);
        // Exactly one line must print; the assertion also guards the indexing into lines[0] below.
        ASSERT_EQ(data.lines.size(), 1);
        // Each sampled cell is found by its column position in the line, and the header is
        // streamed into the failure message.
        for (const auto& [index, value] : expected)
            EXPECT_EQ(data.lines[0].at(int(index)), value) << d.expected[index].header;
    }
}

// The copy-request form is not part of documents(); it is built directly and checked only by names
// and count.
TEST_F(PrintedColumnsTest, TheCopyRequestPrintsItsColumnsByNameInOrder)
{
    frmPedidoCópiaPatente w(*g);
    QStringList expected;
    for (const char* name : copyRequest)
        expected << QString::fromUtf8(name);
    // Names must match exactly and in order, case included, unlike the field comparison above.
    EXPECT_EQ(w.columnNames(), expected);
    // The screen record must hold one entry per expected name, 39 in all.
    EXPECT_EQ(w.screenRecord().size(), expected.size());
}

} // namespace
