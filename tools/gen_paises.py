#!/usr/bin/env python3
"""Prints the INSERT statements of the country table `Paises`.

Source: Debian's iso-codes package (ISO 3166-1 alpha-2 codes with their
Brazilian Portuguese names, falling back to European Portuguese and then to
the English name). The output is pasted once into src/schema/backend-02-parties.sql;
this script is not part of the build.
"""
import gettext
import json
import locale

ISO_JSON = "/usr/share/iso-codes/json/iso_3166-1.json"


def translator(lang):
    try:
        return gettext.translation("iso_3166-1", localedir="/usr/share/locale", languages=[lang]).gettext
    except OSError:
        return lambda s: s


def main():
    with open(ISO_JSON, encoding="utf-8") as f:
        countries = json.load(f)["3166-1"]
    pt_br, pt = translator("pt_BR"), translator("pt")
    rows = []
    for c in countries:
        english = c["name"]
        name = pt_br(english)
        if name == english:
            name = pt(english)
        rows.append((name.upper(), c["alpha_2"]))
    try:
        locale.setlocale(locale.LC_COLLATE, "pt_BR.UTF-8")
        key = lambda r: locale.strxfrm(r[0])
    except locale.Error:
        import unicodedata
        key = lambda r: unicodedata.normalize("NFD", r[0]).encode("ascii", "ignore")
    rows.sort(key=key)
    for name, code in rows:
        print("INSERT INTO Paises (País, Sigla) VALUES ('%s', '%s');" % (name.replace("'", "''"), code))


if __name__ == "__main__":
    main()
