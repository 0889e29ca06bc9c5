#pragma once

class QLocale;

namespace platform {

// The toolkit's own words (a folder dialog's "Look in:", "Cancel") in `locale`'s language, as a
// desktop's panels speak it. Replaces the language set before; false, and English words, when none
// of the toolkit's translations fits.
bool speakToolkitLanguage(const QLocale& locale);

}  // namespace platform
