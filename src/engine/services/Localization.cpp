/*
 * Stores texts by term and then by language code, and answers lookups by falling back from the
 * current language to English to the term itself. Tables are merged from JSON through SetText, the
 * same path as single texts. Changing the language stores the new code first and then calls the
 * listeners, so a Get made inside a listener already sees the new language.
 */
#include "engine/services/Localization.h"

#include <algorithm>
#include <set>

#include "engine/services/Json.h"

namespace engine {

Status LocalizationTable::AddFromJson(std::string_view json) {
    auto document = ParseJson(json);
    if (!document) return Status::Fail("localization table: " + document.error());
    if (!document->is_object()) return Status::Fail("localization table: top level is not an object");
    // The whole document is checked before the first text is stored; merging in this same loop
    // would leave half a table behind when a later term is malformed.
    for (const auto& [term, texts] : document->items()) {
        if (!texts.is_object())
            return Status::Fail("localization table: term \"" + term + "\" is not an object of texts");
        for (const auto& [code, text] : texts.items()) {
            if (code.empty() || !text.is_string())
                return Status::Fail("localization table: term \"" + term + "\", language \"" + code +
                                    "\" is not a text");
        }
    }
    for (const auto& [term, texts] : document->items()) {
        for (const auto& [code, text] : texts.items()) SetText(term, code, text.get<std::string>());
    }
    return Status::Ok();
}

void LocalizationTable::SetText(std::string_view term, std::string_view languageCode, std::string_view text) {
    // The maps compare with std::less<>, so a string_view is looked up directly and a key string
    // is built just for a new term.
    auto found = terms_.find(term);
    if (found == terms_.end()) found = terms_.emplace(std::string(term), Texts{}).first;
    found->second.insert_or_assign(std::string(languageCode), std::string(text));
}

bool LocalizationTable::SetLanguage(std::string_view code) {
    if (code.empty()) return false;
    if (code == language_) return true;
    language_ = std::string(code);
    // A snapshot, so listeners may change the list while being told.
    auto listeners = listeners_;
    for (const auto& [id, listener] : listeners) {
        // The live list is checked again because an earlier listener may have removed this one. A
        // listener added meanwhile is not in the snapshot and first hears of the next change.
        bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                      [id = id](const auto& entry) { return entry.first == id; });
        if (stillThere && listener) listener(language_);
    }
    return true;
}

std::string LocalizationTable::Get(std::string_view term) const {
    auto found = terms_.find(term);
    if (found == terms_.end()) return std::string(term);
    // With "ru" current, a term holding an empty "ru" text and "Play" in "en" gives "Play".
    for (std::string_view code : {std::string_view(language_), std::string_view("en")}) {
        auto text = found->second.find(code);
        if (text != found->second.end() && !text->second.empty()) return text->second;
    }
    return std::string(term);
}

bool LocalizationTable::HasTerm(std::string_view term) const { return terms_.find(term) != terms_.end(); }

std::vector<std::string> LocalizationTable::KnownLanguages() const {
    std::set<std::string> codes;
    for (const auto& [term, texts] : terms_) {
        for (const auto& [code, text] : texts) codes.insert(code);
    }
    std::vector<std::string> result;
    // The set is already sorted, so taking "en" out and putting it in front turns de, en, ru into
    // en, de, ru.
    if (codes.erase("en")) result.emplace_back("en");
    result.insert(result.end(), codes.begin(), codes.end());
    return result;
}

ILocalization::ListenerId LocalizationTable::AddLanguageListener(Listener listener) {
    // Ids count upwards and are not handed out again after a removal, so an old id cannot remove a
    // newer listener.
    ListenerId id = nextListenerId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void LocalizationTable::RemoveLanguageListener(ListenerId id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
