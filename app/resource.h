#pragma once
// Resource names and control identifiers of the main window.

#define IDC_LISTE 100
#define IDC_PANEL1 101
#define IDC_BTNIMPORT 102
#define IDC_BTNEXPORT 103
#define IDC_BTNENVOYER 104
#define IDC_BTNSTARTFAX 105
#define IDC_BTNARRETER 106
#define IDC_DISQUES 107
