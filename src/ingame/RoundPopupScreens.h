#pragma once
// The round pop-ups the root builds by screen id: the skills competition's introduction and
// results, the scrolling help text, the shot-risk tip and the hole-load wait box.
class CScreenFactory;

void AddSkillsAndLessonPopupScreens(CScreenFactory& factory);
