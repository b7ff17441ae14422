// Browser: opens a web address in the system's browser.
#pragma once

#include <string>

namespace sortie {

class Browser {
public:
    virtual ~Browser() = default;
    virtual void open_url(const std::string& url) = 0;
};

}  // namespace sortie
