// Filled in with the persistence layer.
