/*
 * Hands a notice's two texts to the app's common alert dialog.
 */
#include "App/Screens/Hide/Flow/HideNotice.h"

#include "App/UI/Style/UIUtil.h"

namespace sweepora {

void HideNotice::show() const { UIUtil::dialogAlert(title, text); }

}  // namespace sweepora
