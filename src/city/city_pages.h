#pragma once

#include "city/city_page_controls.h"

class QWidget;

namespace vsk {

class ReportChannel;

// The channel the city wizard writes into; the application installs it before the wizard
// opens, nullptr takes it back.
void setCityChannel(ReportChannel* channel);

// Registers the pages "City" (city name, inhabitants, file name; starts the report), "City2"
// (temples), "City3" (businesses and services) and "City4" (special facts and the author;
// finishes the report).
void defineCityForms();

// A saved city in its wizard, its title screen skipped; sheet.fileName is what page 1's file-name
// box shows. A finished city comes up at page 1 with every page filled; the pages collect, and
// only "Stadt fertigstellen" replaces the file, with the new report written aside. A city that
// stopped on the way goes on, after a question, at the page after what its file holds, and the
// rest is written on as a fresh city writes it. A city in progress is not disturbed: the
// opening is refused with a message. Messages go to window.
// True when the wizard took the report.
bool openCityReport(QWidget* window, const CitySheet& sheet);

}  // namespace vsk
