// The WQL the double understands: SELECT * or a property list FROM one class, optionally
// WHERE one property = one literal (a quoted text, a number, TRUE or FALSE).
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wmi_double {

struct Query {
    std::vector<std::string> columns;  // empty: SELECT *
    std::string class_name;
    struct Where {
        std::string property;
        nlohmann::json value;  // text, whole number or boolean
    };
    std::optional<Where> where;
};

// nullopt when the text is not such a query (the double answers WBEM_E_INVALID_QUERY).
std::optional<Query> parse_query(std::string_view text);

// WQL equality of a recorded value and a literal: texts without case, whole numbers by value,
// booleans only against TRUE and FALSE (WHERE IPEnabled = 1 matches nothing).
bool wql_equal(const nlohmann::json& recorded, const nlohmann::json& literal);

}  // namespace wmi_double
