#pragma once

// The text of an INPI gazette issue (patent section): a header line with the
// issue number and date, then one item per published dispatch, each a run of
// tagged lines ("(Cd)" dispatch code, "(11)" patent number, "(22)" filing
// date...) that begins at its "(Cd)" line.
//
// Control characters other than tab and the line ends are dropped as the
// lines are read.
//
// The reader follows the issues as INPI publishes them: every line counts,
// the last one included; lines
// before the first "(Cd)" that repeat the header are no part of the first
// item; appeal and nullity items ("(Cd) PR - Recursos", "(Cd) PR -
// Nulidades") carry their real dispatch code as the last "[code]" of their
// "(co)" / "(De)" text.

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace orv::gazette {

// The issue number of an archive chosen by the user: "P" and the four digits
// when the path ends in "P", four digits and ".zip" (letter and extension in
// any case), else empty.
QString issueNumberFromArchiveName(const QString& archivePath);

// The lines of a decoded text: CR LF or LF between them; a final line end
// makes no extra line.
QStringList splitLines(const QString& text);

// The issue number and date a header line gives, in one of the three forms
// issues have used ("No. 2250 04/03/2014", "No 2861 de 04/11/2025", "RPI
// 2250 de 04/03/2014", RPI in any case). Nothing when the line is none of
// them (no digit after its first word).
struct IssueHeader {
    QString number;     // what stands where the number goes, as written
    QString NumRevista; // "P" and the number, four digits at least; empty unless it is 1 to 5 digits, not 0
    QDate DataRevista;  // invalid when the line gives no date
};
std::optional<IssueHeader> parseHeader(const QString& line);

// What the field `Despacho` holds: a "(Cd)" line gives no more.
constexpr int DespachoLength = 8;

// One published item, with the fields of `Revista` it fills. An empty text
// and an invalid date are null.
struct IssueItem {
    int OrdemProc = 0;
    QString Despacho; // "(Cd)", at most DespachoLength characters; for a section item the code in brackets
    QString Patente;  // "(11)" or "(Np)"
    QString pedido;   // "(21)"
    QString pat_ped;  // the last of "(11)", "(21)", "(Np)"
    QDate data_depósito;   // "(22)"
    QDate data_publicação; // "(43)"
    QDate data_Concessão;  // "(45)"
    QString Depositante;   // "(71)", at most 200 characters
    QString Titular;       // "(73)", at most 200 characters; the applicant when there is none
    QString Procurador;    // "(74)", at most 200 characters
    QString classinternacional; // "(51)"
    QString ClassNacional;      // "(52)"
    QString Unionista;          // "(30)"
    QString Título;             // "(54)" lines joined
    QString Resumo;             // "(57)" lines joined
    QString complemento;        // "(co)" lines joined
    QString Decisão;            // "(De)" lines joined
    QString texto;              // every line of the item, each followed by CR LF
};

// What a reading takes at most. A real issue is about 1 MB of text and a few
// thousand items (issue 2861: 0.96 MB, 3,545 items); these limits are some
// thirty times that, so that no real issue meets them while a crafted one is
// refused long before its items exhaust the memory.
constexpr qint64 MaxIssueTextBytes = qint64(32) << 20; // 32 MB
constexpr int MaxIssueItems = 120000;

// Why the bytes of an issue's file are no text to read.
enum class UnreadableText {
    None,
    CutShort, // they end inside a character: the file was cut short
    NotText,  // NUL bytes in large numbers: no text in UTF-8 or Windows-1252, and no byte-order mark
};

// A whole issue text. `header` is empty when the first line is no header;
// `items` is empty when the text holds no "(Cd)" line (then it is no issue).
// `tooManyItems`: the text holds more than MaxIssueItems items; the parse
// stopped there and `items` is no issue either. `unreadable`: the bytes
// were not parsed at all.
struct IssueText {
    QString headerLine;
    std::optional<IssueHeader> header;
    std::vector<IssueItem> items;
    bool tooManyItems = false;
    UnreadableText unreadable = UnreadableText::None;
    QString cutEncoding;    // CutShort: the encoding of the character cut ("UTF-8", "UTF-16", "UTF-32")
    qsizetype nulBytes = 0; // NotText: how many
};
IssueText parseIssueText(const QString& text);

// The same from the bytes of the issue's file. A byte-order mark of UTF-16
// or UTF-32 names the encoding of the whole file. Otherwise each line is
// decoded on its own, UTF-8 when it is valid UTF-8, else Windows-1252, so
// that an odd byte spoils at most its own line and an older issue, wholly
// Windows-1252, reads as it always did; a UTF-8 byte-order mark is dropped.
// Lines are decoded one at a time, so the text is held only once, as the
// bytes.
IssueText parseIssueBytes(QByteArrayView bytes);

} // namespace orv::gazette
