#pragma once

#include "city/city_page_controls.h"

namespace vsk {

class ReportChannel;

// The channel the city wizard writes into; the application installs it before the wizard
// opens, nullptr takes it back.
void setCityChannel(ReportChannel* channel);

// Registers the pages "City" (city name, inhabitants, file name; starts the report), "City2"
// (temples), "City3" (businesses and services) and "City4" (special facts and the author;
// finishes the report).
void defineCityForms();

}  // namespace vsk
