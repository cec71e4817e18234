/*
 * Turns one query into one answer from the query alone, so equal queries get equal answers.
 * Initialisation succeeds at once, whereas a load has the form of its unit checked and then
 * follows the outcome it carries. It ends in an error, or in a description and a price.
 */
#include "platform/adnetwork/AdServer.hpp"

#include "platform/adnetwork/AdUnitForm.hpp"

namespace adnetwork {
namespace {

const char* format_name(const AdQuery& query) {
  if (query.kind == AdQuery::Kind::banner) return "banner";
  return query.format == player::AdFormat::app_open ? "app open" : "interstitial";
}

std::string response_of(const AdQuery& query) {
  std::string info = "{network: simulated, ad: " + std::to_string(query.serial) + ", format: " + format_name(query) +
                     ", unit: " + query.unit + ", keywords: [";
  for (std::size_t i = 0; i < query.keywords.size(); ++i) info += (i > 0 ? ", " : "") + query.keywords[i];
  info += "]";
  if (AdUnitForm::is_test_unit(query.unit)) info += ", test ad";
  return info + "}";
}

}  // namespace

AdAnswer AdServer::serve(const AdQuery& query) {
  AdAnswer answer;
  answer.serial = query.serial;
  if (query.kind == AdQuery::Kind::initialise) return answer;
  // The form comes before the outcome, so a malformed unit gets Code 1 even when the network is
  // set to fill.
  if (std::optional<std::string> fault = AdUnitForm::fault(query.unit)) {
    answer.error = player::AdError{"Code 1: " + *fault};
    return answer;
  }
  switch (query.outcome) {
    case Outcome::nofill:
      answer.error = player::AdError{"Code 3: No fill. The network has no ad for unit " + query.unit + "."};
      return answer;
    case Outcome::error:
      answer.error = player::AdError{"Code 2: Network error. The request for unit " + query.unit + " failed."};
      return answer;
    case Outcome::fill:
    case Outcome::showfail:
      break;
  }
  answer.response_info = response_of(query);
  // A price in millionths of the currency, different from ad to ad but the same in every run.
  answer.value = {static_cast<std::int64_t>(1000 + (query.serial * 7919) % 9000), "USD"};
  return answer;
}

}  // namespace adnetwork
