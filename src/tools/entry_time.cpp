/*
 * Turns typed entry times into the text a list stores, and stored METs into local date and time
 * text. Both directions pass through a day number, counted from the landing for a landing list and
 * from the launch otherwise, so they must agree on that reference. Refused input comes back as
 * typed, with a message.
 */
#include "tools/entry_time.h"

#include "shared/day_numbers.h"
#include "shared/met_text.h"
#include "shared/time_text.h"

namespace tools {
namespace {

shared::Validation Accepted(std::string text) { return {true, std::move(text), {}}; }

}  // namespace

// Gives no value when the text cannot be read as an MET.
std::optional<std::string> EntryDateTimeText(std::string_view timeText,
                                             const EntryTimeContext& context) {
  const double reference = context.landingList ? context.landingDayNumber : context.launchDayNumber;
  const std::optional<double> event = shared::DayNumberFromMet(reference, timeText);
  if (!event) return std::nullopt;
  const shared::LocalDateTime local =
      shared::LocalDateTimeFromDayNumber(*event, context.gmtDifferenceHours);
  return shared::DateTimeTextFromParts(local.date, local.time);
}

shared::Validation NormalizeEntryTime(std::string_view typed, const EntryTimeContext& context) {
  const std::size_t n = typed.size();
  const bool signed_ = !typed.empty() && (typed[0] == '+' || typed[0] == '-');
  if (signed_ && n < 10) return {false, std::string(typed), "ERROR ON TIME INPUT"};
  // A landing-list MET typed with "+" counts from the launch; it is stored
  // counted from the landing.
  if (signed_ && typed[0] == '+' && context.landingList) {
    // With launch on day 100 and landing on day 110, a typed two days gives day 102, stored as
    // eight days before landing.
    const double event = context.launchDayNumber + shared::ParseMetText(typed)->days;
    return Accepted(shared::EntryMetText(event, context.landingDayNumber));
  }
  if (signed_) {
    std::string t(typed);
    // Separators are placed counting from the end, so the day field may vary in width: "+02
    // 03.04.05" becomes "+02/03:04:05". The minimum length of 10 keeps the sign from being
    // overwritten.
    t[n - 9] = '/';
    t[n - 6] = ':';
    t[n - 3] = ':';
    return Accepted(std::move(t));
  }
  const std::string_view dateText = typed.substr(0, 10);
  // Text of eight characters or fewer is checked whole, since n - 8 would wrap around below zero.
  const std::string_view clockText = n > 8 ? typed.substr(n - 8) : typed;
  const shared::EditingState editing{context.helpLineShown, typed};
  const shared::Validation date = shared::ValidateDateText(dateText, editing);
  if (!date.accepted) return {false, std::string(typed), date.message};
  const shared::Validation clock = shared::ValidateTimeText(clockText, editing);
  if (!clock.accepted) return {false, std::string(typed), clock.message};
  if (context.listKind == formats::ListKind::DateTime)
    return Accepted(date.text + "  " + clock.text);
  const double event =
      shared::DayNumberFromLocalDateTime(date.text, clock.text, context.gmtDifferenceHours);
  const double base = context.landingList ? context.landingDayNumber : context.launchDayNumber;
  return Accepted(shared::EntryMetText(event, base));
}

}  // namespace tools
