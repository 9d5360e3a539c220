// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kelvorn::core {

// The buttons, icons and answers of a message box or question, as the
// layers that only pass questions on name them.
enum class MessageIcon { Information, Warning, Question, Critical };
// YesNoDefaultNo: Yes and No with No as the default (Enter, and the answer
// when nobody is there to give one).
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, YesNoDefaultNo };
enum class MessageAnswer { Ok, Cancel, Yes, No };

} // namespace kelvorn::core
