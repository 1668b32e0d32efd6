// The localization table: display texts looked up by term key in the current language, with
// a fallback to English and then to the key itself, and a notice when the language changes.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Result.h"

namespace engine {

class ILocalization {
public:
    using ListenerId = std::uint64_t;
    using Listener = std::function<void(const std::string& languageCode)>;

    virtual ~ILocalization() = default;

    // The current language code ("en", "ru", ...).
    virtual const std::string& CurrentLanguage() const = 0;
    // Switches language and, when the code differs from the current one, calls every listener.
    // An empty code is refused (returns false). Codes without texts are allowed: their terms
    // fall back to English.
    virtual bool SetLanguage(std::string_view code) = 0;
    // The term's text in the current language; else in English; else the term itself.
    // An empty text counts as missing.
    virtual std::string Get(std::string_view term) const = 0;
    // True when the term has a text in some language.
    virtual bool HasTerm(std::string_view term) const = 0;
    // Language codes that have at least one text, "en" first, the rest sorted.
    virtual std::vector<std::string> KnownLanguages() const = 0;
    // Adds a listener called after each language change; returns the id to remove it by.
    // Listeners may add or remove listeners while being called.
    virtual ListenerId AddLanguageListener(Listener listener) = 0;
    // Removes a listener; an unknown id is ignored.
    virtual void RemoveLanguageListener(ListenerId id) = 0;
};

class LocalizationTable final : public ILocalization {
public:
    explicit LocalizationTable(std::string language = "en") : language_(std::move(language)) {}
    LocalizationTable(const LocalizationTable&) = delete;
    LocalizationTable& operator=(const LocalizationTable&) = delete;

    // Merges a table written as { "Term/Key": { "en": "text", "ru": "текст" }, ... }; later
    // texts replace earlier ones per term and language. A malformed table changes nothing and
    // the failure names the term at fault.
    Status AddFromJson(std::string_view json);
    // Sets one text directly.
    void SetText(std::string_view term, std::string_view languageCode, std::string_view text);

    const std::string& CurrentLanguage() const override { return language_; }
    bool SetLanguage(std::string_view code) override;
    std::string Get(std::string_view term) const override;
    bool HasTerm(std::string_view term) const override;
    std::vector<std::string> KnownLanguages() const override;
    ListenerId AddLanguageListener(Listener listener) override;
    void RemoveLanguageListener(ListenerId id) override;

private:
    using Texts = std::map<std::string, std::string, std::less<>>;  // language code -> text
    std::map<std::string, Texts, std::less<>> terms_;
    std::string language_;
    std::vector<std::pair<ListenerId, Listener>> listeners_;
    ListenerId nextListenerId_ = 1;
};

}  // namespace engine
