/*
 * Turns report definition JSON into Definition values and keeps them in a registry keyed by
 * case-folded name. parseDefinition hands the top object to a Reader, which descends from
 * definition to sections to controls. Typed helpers read each key, and the first bad value throws
 * ReportError naming the origin. Order and names are then checked over the whole result.
 * ReportRegistry::instance fills itself on first call through addFolder, which parses each file
 * and passes it to add; find and findReport look names up with the same case folding.
 */
#include "platform/report/ReportRegistry.h"

#include "platform/ui/FormLook.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <set>

namespace orv::report {

namespace {

// Holds only the origin text for error messages. Each reader method either returns a value or
// throws through fail, so definition() never returns a partly checked result.
class Reader {
public:
    explicit Reader(const QString& origin) : m_origin(origin) {}

    [[noreturn]] void fail(const QString& what) const
    {
        throw ReportError(QStringLiteral("Definição de relatório inválida (%1): %2").arg(m_origin, what));
    }

    // A missing optional key gives an empty string. A missing required key fails, and so does any
    // present non-string value, null included.
    QString text(const QJsonObject& o, const char* key, bool required = false) const
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined() && !required)
            return {};
        if (!v.isString())
            fail(QStringLiteral("\"%1\" deve ser um texto").arg(QLatin1String(key)));
        return v.toString();
    }

    // Only whole JSON numbers that fit an int pass. 1440 is read, while 1440.5 or a quoted "1440"
    // fails, and the message names `what`.
    Twips number(const QJsonValue& v, const QString& what) const
    {
        if (!v.isDouble() || v.toDouble() != double(v.toInt()))
            fail(QStringLiteral("%1 deve ser um número inteiro de twips").arg(what));
        return v.toInt();
    }

    // A missing key gives the fallback; a present non-boolean, such as 1 or "true", fails.
    bool flag(const QJsonObject& o, const char* key, bool fallback) const
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return fallback;
        if (!v.isBool())
            fail(QStringLiteral("\"%1\" deve ser true ou false").arg(QLatin1String(key)));
        return v.toBool();
    }

    // An absent or empty value gives the fallback. Otherwise the text must be &H, one to eight hex
    // digits, then &: "&H800000&" captures "800000", which is read in base 16 as 0x800000 and
    // handed to vbColor.
    QColor colour(const QJsonObject& o, const char* key, const QColor& fallback) const
    {
        const QString s = text(o, key);
        if (s.isEmpty())
            return fallback;
        static const QRegularExpression form(QStringLiteral("^&H([0-9A-Fa-f]{1,8})&$"));
        const QRegularExpressionMatch m = form.match(s);
        if (!m.hasMatch())
            fail(QStringLiteral("cor inválida \"%1\"").arg(s));
        return orv::ui::vbColor(m.captured(1).toUInt(nullptr, 16));
    }

    // Rethrows FontSpec's own error as one that names the origin. fail never returns, so nothing
    // is needed after the catch.
    FontSpec font(const QString& s) const
    {
        try {
            return FontSpec::parse(s);
        } catch (const ReportError&) {
            fail(QStringLiteral("fonte inválida \"%1\"").arg(s));
        }
    }

    Control control(const QJsonObject& o) const
    {
        static const std::map<QString, ControlKind> kinds = {
            {QStringLiteral("label"), ControlKind::Label},       {QStringLiteral("textBox"), ControlKind::TextBox},
            {QStringLiteral("rowCount"), ControlKind::RowCount}, {QStringLiteral("line"), ControlKind::Line},
            {QStringLiteral("shape"), ControlKind::Shape}};
        static const std::map<QString, Alignment> aligns = {{QStringLiteral("left"), Alignment::Left},
                                                            {QStringLiteral("centre"), Alignment::Centre},
                                                            {QStringLiteral("right"), Alignment::Right}};
        // The name is read first so the kind and rect errors can name the control.
        Control c;
        c.name = text(o, "name", true);
        const auto kind = kinds.find(text(o, "kind", true));
        if (kind == kinds.end())
            fail(QStringLiteral("tipo de controle inválido em %1").arg(c.name));
        c.kind = kind->second;
        // A missing or non-array rect reads as an empty array and fails the size test, the same as
        // a wrong length.
        const QJsonArray rect = o.value(QLatin1String("rect")).toArray();
        if (rect.size() != 4)
            fail(QStringLiteral("%1 precisa de \"rect\": [esquerda, topo, largura, altura]").arg(c.name));
        c.left = number(rect[0], c.name);
        c.top = number(rect[1], c.name);
        c.width = number(rect[2], c.name);
        c.height = number(rect[3], c.name);
        c.caption = text(o, "caption");
        c.dataField = text(o, "field");
        c.dataMember = text(o, "member");
        const QString align = text(o, "align");
        if (!align.isEmpty()) {
            const auto a = aligns.find(align);
            if (a == aligns.end())
                fail(QStringLiteral("alinhamento inválido em %1").arg(c.name));
            c.alignment = a->second;
        }
        c.canGrow = flag(o, "canGrow", false);
        c.key = flag(o, "key", false);
        c.visible = flag(o, "visible", true);
        const QString f = text(o, "font");
        if (!f.isEmpty())
            c.font = font(f);
        c.foreColor = colour(o, "color", Qt::black);
        c.backColor = colour(o, "back", Qt::black);
        // The border defaults to the back colour just read, so this line must come after
        // backColor.
        c.borderColor = colour(o, "border", c.backColor);
        c.format = text(o, "format");
        return c;
    }

    Section section(const QJsonObject& o) const
    {
        static const std::map<QString, SectionKind> kinds = {
            {QStringLiteral("reportHeader"), SectionKind::ReportHeader},
            {QStringLiteral("pageHeader"), SectionKind::PageHeader},
            {QStringLiteral("groupHeader"), SectionKind::GroupHeader},
            {QStringLiteral("detail"), SectionKind::Detail},
            {QStringLiteral("groupFooter"), SectionKind::GroupFooter},
            {QStringLiteral("pageFooter"), SectionKind::PageFooter},
            {QStringLiteral("reportFooter"), SectionKind::ReportFooter}};
        Section s;
        s.name = text(o, "name", true);
        const auto kind = kinds.find(text(o, "kind", true));
        if (kind == kinds.end())
            fail(QStringLiteral("tipo de seção inválido em %1").arg(s.name));
        s.kind = kind->second;
        // Height is required, because an absent value is not a number and fails.
        s.height = number(o.value(QLatin1String("height")), s.name);
        s.keepTogether = flag(o, "keepTogether", false);
        s.newPageBefore = flag(o, "newPageBefore", false);
        // A missing controls key gives no controls. A non-object entry reads as an empty object
        // and fails on its required name.
        for (const QJsonValue v : o.value(QLatin1String("controls")).toArray())
            s.controls.push_back(control(v.toObject()));
        return s;
    }

    Definition definition(const QJsonObject& o) const
    {
        Definition d;
        d.name = text(o, "name", true);
        d.previewCaption = text(o, "caption", true);
        d.reportWidth = number(o.value(QLatin1String("width")), QStringLiteral("width"));
        const QJsonArray m = o.value(QLatin1String("margins")).toArray();
        if (m.size() != 4)
            fail(QStringLiteral("\"margins\" deve ser [esquerda, direita, topo, base]"));
        // The array order is left, right, top, bottom, and each element must pass number.
        d.margins = {number(m[0], QStringLiteral("margins")), number(m[1], QStringLiteral("margins")),
                     number(m[2], QStringLiteral("margins")), number(m[3], QStringLiteral("margins"))};
        d.reportFont = font(text(o, "font", true));
        d.dataMember = text(o, "member");
        for (const QJsonValue v : o.value(QLatin1String("sections")).toArray())
            d.sections.push_back(section(v.toObject()));
        // Checked only after every section is read, because the rules span the whole list.
        check(d);
        return d;
    }

private:
    // Sections must appear in strictly rising SectionKind order, so a section whose kind is not
    // above the one before it fails; a second detail section is one example. Section and control
    // names share one case-folded set, so "Total" next to "TOTAL" fails even when one is a section
    // and the other a control.
    void check(const Definition& d) const
    {
        std::set<QString> names;
        const auto unique = [&](const QString& name) {
            if (!names.insert(name.toCaseFolded()).second)
                fail(QStringLiteral("o nome %1 se repete").arg(name));
        };
        for (size_t i = 0; i < d.sections.size(); ++i) {
            const Section& s = d.sections[i];
            if (i > 0 && d.sections[i - 1].kind >= s.kind)
                fail(QStringLiteral("as seções não estão na ordem de impressão (%1)").arg(s.name));
            unique(s.name);
            for (const Control& c : s.controls)
                unique(c.name);
        }
    }

    QString m_origin;
};

// The single key rule for the registry's map, used by both add and find.
QString foldedName(const QString& name)
{
    return name.toCaseFolded();
}

} // namespace

Definition parseDefinition(const QByteArray& json, const QString& origin)
{
    const Reader reader(origin);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // A parse error and a top-level value that is not an object both fail, with the parser's
    // message.
    if (doc.isNull() || !doc.isObject())
        reader.fail(error.errorString());
    return reader.definition(doc.object());
}

ReportRegistry& ReportRegistry::instance()
{
    // The local static runs this lambda once. If addFolder throws, the exception leaves
    // instance(), and under the language's rule the next call runs the lambda again.
    static ReportRegistry* registry = [] {
        auto* r = new ReportRegistry;
        r->addFolder(QStringLiteral(":/reports"));
        return r;
    }();
    return *registry;
}

const Definition* ReportRegistry::find(const QString& name) const
{
    const auto it = m_definitions.find(foldedName(name));
    // The pointer stays valid while the registry lives, since map insertions do not move existing
    // entries.
    return it == m_definitions.end() ? nullptr : &it->second;
}

QStringList ReportRegistry::names() const
{
    QStringList out;
    // Names come in the order of their folded keys, each in its definition's own spelling.
    for (const auto& [key, def] : m_definitions)
        out << def.name;
    return out;
}

void ReportRegistry::add(Definition definition)
{
    const QString key = foldedName(definition.name);
    // The check uses the folded key, so "Sales" and "SALES" clash.
    if (m_definitions.count(key))
        throw ReportError(QStringLiteral("Há dois relatórios com o nome %1.").arg(definition.name));
    m_definitions.emplace(key, std::move(definition));
}

void ReportRegistry::addFolder(const QString& folder)
{
    const QDir dir(folder);
    // Takes only regular files matching *.json, in name order. A read or parse failure throws at
    // once, and the files before it stay added. The origin passed to the parser is the bare file
    // name.
    for (const QString& file : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(file));
        if (!f.open(QIODevice::ReadOnly))
            throw ReportError(QStringLiteral("Não foi possível ler a definição de relatório %1.").arg(f.fileName()));
        add(parseDefinition(f.readAll(), file));
    }
}

const Definition* findReport(const QString& name)
{
    return ReportRegistry::instance().find(name);
}

} // namespace orv::report
