#pragma once

namespace zz {

// The whole program in the page: the game on the page's host, its tones through the page's Web
// Audio, and the word files the page hands over (its button, its #mots= link), wired once.
int runPageApp();

}  // namespace zz
