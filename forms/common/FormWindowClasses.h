#pragma once
// Registers the window class of every form type that has one of its own;
// the program does this once at start, before any form window opens.
void RegisterFormWindowClasses();
