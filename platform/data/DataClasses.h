#pragma once
// Registers the dataset layer's component classes (TClientDataSet,
// TDataSource, the field classes ...) with the component registry, so that
// window resources and the designer can create them by class name. Runs by
// itself when the dataset code is linked in; calling it again does nothing.
namespace plat::data {

void RegisterDataClasses();

}  // namespace plat::data
