/*
 * Builds the listing as one text: the switching state, the default profile, then a line for each
 * rule in stored order.
 */
#include "tools/kbctl/auto_listing.h"

#include "tools/kbctl/decimal_text.h"

namespace corvane::kbctl {
namespace {

std::u16string ProfileName(uint8_t profile) {
    return u"profile " + ProfileNumberText(profile);
}

}  // namespace

std::u16string AutoRulesListing(const AutoProfileRules& rules) {
    std::u16string text = rules.switching ? u"switching: on\n" : u"switching: off\n";
    text +=
        u"default: " +
        (rules.defaultProfile ? ProfileName(*rules.defaultProfile) : u"none (the profile stays as it is)") +
        u"\n";
    // An empty table is stated outright, so that the listing does not look cut off after the
    // default.
    if (rules.rules.empty()) text += u"no rules\n";
    for (const AutoProfileRule& rule : rules.rules)
        text += rule.program + u": " + ProfileName(rule.profile) + u"\n";
    return text;
}

}  // namespace corvane::kbctl
