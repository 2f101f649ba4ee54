#pragma once

#include "c4d/GeDialog.h"

namespace c4d {

// A dialog shown modally: Open returns once the dialog has closed.
class GeModalDialog : public GeDialog {
public:
    // Makes the layout, sets the values, then hands the user's commands to
    // Command until the dialog closes. Position -1, -1 and size 0, 0 are the
    // host's defaults. Answers whether the layout was made.
    Bool Open(Long x = -1, Long y = -1, Long width = 0, Long height = 0) {
        CDialog* d = Get();
        return d && d->OpenModal(x, y, width, height);
    }
    // Ends the dialog; `result` is what it ended with (true for OK).
    Bool Close(Bool result) {
        CDialog* d = Get();
        return d && d->CloseModal(result);
    }
};

}  // namespace c4d
