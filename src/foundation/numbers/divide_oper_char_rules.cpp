/*
 * Chooses the divide operator character from the system language, publishes it to the format
 * settings and serves this instance over the mediator.
 */
#include "foundation/numbers/divide_oper_char_rules.h"

#include "foundation/message_records.h"
#include "foundation/numbers/format_settings.h"

namespace tally {

TDivideOperCharRules::TDivideOperCharRules(TStMediator& mediator, TObjectEvent event,
                                           const ISystemLanguageQuery& language)
    : mediator_(mediator), event_(event), languageId_(language.PrimaryLanguageId()) {
    // Answers the object event with this instance; a sender passing no Out record gets nothing
    // back.
    mediator_.Add(event_, [this](TMedObjectReference* ref) {
        if (ref != nullptr) ref->ObjRef = this;
    });
    slash_ = '/';
    divisionSign_ = '\xF7';
    Choose();
}

TDivideOperCharRules::~TDivideOperCharRules() { mediator_.Remove(event_); }

void TDivideOperCharRules::Choose() {
    // "NT family, major version 5 or later" always holds here; only the language decides.
    const int lang = languageId_;
    current_ = (lang == kLangChinese || lang == kLangJapanese || lang == kLangKorean) ? slash_ : divisionSign_;
    SetDivideOperChar(current_);
}

char TDivideOperCharRules::Normalize(char typed) const noexcept {
    // Only the non-current one of the two divide characters is mapped: with "/" current, a typed
    // division sign returns "/", and "/" itself stays.
    if (typed == divisionSign_ && current_ == slash_) return slash_;
    if (typed == slash_ && current_ == divisionSign_) return divisionSign_;
    return typed;
}

}  // namespace tally
