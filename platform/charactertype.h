#pragma once

// Makes the C library's character type UTF-8 when the environment's is not (no locale
// variables at all, C, POSIX, a single-byte locale, or one that is not installed), keeping
// every other category as the environment gives it.
//
// The toolkit treats every byte string as UTF-8, but Xlib converts the window titles for
// WM_NAME by the character type; in the C locale it declares the UTF-8 bytes Latin-1, and
// every reader of WM_NAME shows "nápověda" garbled. The toolkit applies the environment's
// locale again as it starts, so the environment is made to say the same: LC_CTYPE names the
// UTF-8 locale, and a LC_ALL is spread over the other categories.
//
// Call first in main(): setlocale() and setenv() are safe only while no other thread runs.
void UseUtf8CharacterType();
