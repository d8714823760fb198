#pragma once

#include "Abstract_about_config.h"

// The editor's About texts: name, version and word size, the copyright notice, the description
// with the disclaimer, and the About picture.
class Pv_about_config : public Abstract_about_config
{
    Q_OBJECT
protected:
    void init() override;
};
