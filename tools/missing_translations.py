#!/usr/bin/env python3
"""Lists the texts the localization table still lacks, and merges new translations in.

content/localization.json holds every term in English and Russian; each other language of
LANGUAGE_CODES has its own file content/localization/<code>.json of {"Term/Key": "text"}. The
game refuses to start while a term of localization.json lacks a text in any language. A language
file may hold texts for terms localization.json does not have yet (they are left out until the
term arrives), so translations can land before the work that adds their terms.

  tools/missing_translations.py                 list every missing text (exit 1 if any)
  tools/missing_translations.py --lang de       only German
  tools/missing_translations.py --json          the same as JSON: {code: {term: English text}}
  tools/missing_translations.py --merge de FILE add the {term: text} of FILE to de.json (written
                                                in localization.json's term order, then the rest)
  tools/missing_translations.py --tidy          rewrite every language file in that order

Fill a language by listing its missing terms with --json, translating the English texts into
a file of {term: translation}, and merging that file in. Do not copy English: the check cannot
tell, but a player can.
"""

import argparse
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")
# The order of LANGUAGE_CODES in src/game/core/LanguageCodes.h.
CODES = ["en", "ru", "de", "es", "fr", "hi", "tr", "pt", "it", "ko", "ar", "zh", "ja"]
OWN_FILES = [c for c in CODES if c not in ("en", "ru")]


def language_path(code):
    return os.path.join(CONTENT, "localization", code + ".json")


def load_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def load_language(code):
    path = language_path(code)
    return load_json(path) if os.path.exists(path) else {}


def write_language(code, texts, terms, keep_early=True):
    ordered = {t: texts[t] for t in terms if t in texts and isinstance(texts[t], str) and texts[t]}
    if keep_early:
        ordered.update({t: v for t, v in texts.items() if t not in ordered and isinstance(v, str) and v})
    os.makedirs(os.path.dirname(language_path(code)), exist_ok=True)
    with open(language_path(code), "w", encoding="utf-8") as f:
        json.dump(ordered, f, ensure_ascii=False, indent=1)
        f.write("\n")
    return len(texts) - len(ordered)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--lang", choices=CODES, help="only this language")
    parser.add_argument("--json", action="store_true", help="print {code: {term: English text}}")
    parser.add_argument("--merge", nargs=2, metavar=("CODE", "FILE"), help="merge {term: text} of FILE into CODE")
    parser.add_argument("--tidy", action="store_true", help="rewrite the language files in term order")
    args = parser.parse_args()

    table = load_json(os.path.join(CONTENT, "localization.json"))
    terms = list(table.keys())

    if args.merge:
        code, path = args.merge
        if code not in OWN_FILES:
            sys.exit(f"--merge: {code} is kept in localization.json; the own files are {', '.join(OWN_FILES)}")
        texts = load_language(code)
        new = load_json(path)
        early = [t for t in new if t not in table]
        texts.update(new)
        dropped = write_language(code, texts, terms)
        print(f"{code}: {len(new)} texts merged ({len(early)} ahead of their terms), {dropped} empty dropped")
        return 0

    if args.tidy:
        for code in OWN_FILES:
            dropped = write_language(code, load_language(code), terms, keep_early=False)
            if dropped:
                print(f"{code}: {dropped} stale or empty texts dropped")
        return 0

    missing = {}
    stale = {}
    for code in [args.lang] if args.lang else CODES:
        if code in ("en", "ru"):
            lacking = [t for t in terms if not (isinstance(table[t], dict) and table[t].get(code))]
        else:
            texts = load_language(code)
            lacking = [t for t in terms if not (isinstance(texts.get(t), str) and texts.get(t))]
            extra = [t for t in texts if t not in table]
            if extra:
                stale[code] = extra
        if lacking:
            missing[code] = {t: table[t].get("en", "") if isinstance(table[t], dict) else "" for t in lacking}

    if args.json:
        print(json.dumps(missing, ensure_ascii=False, indent=1))
    else:
        for code, texts in missing.items():
            print(f"{code}: {len(texts)} missing")
            for term, english in texts.items():
                print(f"  {term}\t{english!r}")
        for code, terms_ in stale.items():
            print(f"{code}: {len(terms_)} not in localization.json yet (--tidy removes them)")
            for term in terms_:
                print(f"  {term}")
        if not missing:
            print(f"every term has all {len(CODES)} languages ({len(terms)} terms)")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
