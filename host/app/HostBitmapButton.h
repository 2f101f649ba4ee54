#pragma once

#include <string>

#include "c4d/BitmapButton.h"

namespace host {

class HostDialog;

// The bitmap button GUI of a dialog: it shows nothing and notes each
// picture it is handed in the dialog's calls.
class HostBitmapButton final : public c4d::BitmapButtonCustomGui {
public:
    explicit HostBitmapButton(HostDialog& dialog) : dialog_(dialog) {}
    ~HostBitmapButton() = default;

    c4d::Bool SetImage(const c4d::Filename& file, c4d::Bool copy) override;

    std::string image;

private:
    HostDialog& dialog_;
};

}  // namespace host
