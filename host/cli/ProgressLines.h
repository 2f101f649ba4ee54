#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace host {

class Host;
struct StatusCall;

// Shows the host's status bar on a text stream while a long job runs. The
// bar's percentage is shown once the job runs past 500 ms on the host's
// clock (Host::timer, which tests control): on a terminal as one line
// rewritten in place, otherwise as one line each time the bar enters a new
// ten percent. Clearing the bar ends the display; a later bar starts anew
// (still counted from the job's start).
class ProgressLines {
public:
    // `write` receives the text to put out as it stands (with its "\r" or
    // "\n"); `terminal` chooses the form.
    ProgressLines(Host& host, bool terminal, std::function<void(const std::string&)> write);

    // The job starts now.
    void begin();
    void status(const StatusCall& call);
    // Ends the display as clearing the bar does.
    void end();

private:
    void show(int32_t percent);

    Host& host_;
    bool terminal_;
    std::function<void(const std::string&)> write_;
    int32_t start_ = 0;
    int32_t shownTenth_ = -1;  // the ten percent last shown, -1 for none
    size_t lineLength_ = 0;    // the terminal line as it stands
    int32_t shownPercent_ = -1;
};

}  // namespace host
