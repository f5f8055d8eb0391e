// SPDX-License-Identifier: MIT
// The error that ends the tool with exit status 2.

#pragma once

#include <stdexcept>

namespace vantrel::tool {

// Ends the tool with exit status 2 and the message on standard error.
class ToolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace vantrel::tool
