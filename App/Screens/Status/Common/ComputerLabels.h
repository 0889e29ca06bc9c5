#pragma once

namespace platform {
class TextField;
}

namespace sweepora::ComputerLabels {

// The machine's model in `name` and its system in `description`, right-aligned in the dashboards'
// font and in the user's language ("Unknown" for what cannot be read). Again after a change of
// language. Main thread.
void show(platform::TextField& name, platform::TextField& description);

}  // namespace sweepora::ComputerLabels
